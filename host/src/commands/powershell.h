#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/result.h"
#include "platform/operating_system.h"

namespace nimo::commands {

// The arguments that start Windows PowerShell hidden, quiet and without a profile, ahead of the
// script itself.
std::vector<std::string> powershell_arguments(const std::string& script);

// Runs one script in a hidden PowerShell process and waits for it: the trimmed output on exit
// code 0, otherwise the trimmed error output or a fixed sentence. Never throws.
Result<std::string> run_powershell(platform::OperatingSystem& os, const std::string& script);

// The PowerShell literal of `text`: in apostrophes, with every single-quote character
// (U+0027, U+2018, U+2019, U+201A, U+201B) written twice.
std::string powershell_quote(std::string_view text);

// True when some line of `output`, trimmed of white space, is "connected" in any ASCII case.
bool output_reports_connected(std::string_view output);

}  // namespace nimo::commands
