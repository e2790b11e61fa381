#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/operating_system.h"

namespace nimo::platform::windows::testing {

// The switches that the runner puts in front of every script; the stand-in powershell.exe
// accepts nothing else.
inline std::vector<std::string> powershell_arguments(const std::string& script) {
  return {"-NoLogo", "-NoProfile", "-NonInteractive", "-WindowStyle", "Hidden", "-Command", script};
}

// The result of a run that is expected to have reached its end; a failure to run fails the test.
ProcessResult finished(const RunOutcome& outcome);

// A fresh, empty folder of its own under the temporary folder, removed again by the caller.
std::filesystem::path fresh_folder(const std::string& name);

// The folder of the running test program, where the stand-ins are built.
std::filesystem::path own_folder();

// The Windows system folder, where the test run puts the stand-in rundll32.exe.
std::wstring system_folder();

// Sets or (with nothing) removes an environment variable of this process; the empty text sets
// it to the empty text.
void set_environment(const std::wstring& name, const std::optional<std::wstring>& value);
std::optional<std::wstring> environment(const std::wstring& name);

// Waits, polling, until `path` exists or `limit` has passed; true when it exists.
bool wait_for_file(const std::filesystem::path& path, std::chrono::milliseconds limit);

}  // namespace nimo::platform::windows::testing
