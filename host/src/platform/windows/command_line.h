#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimo::platform::windows {

// Appends one argument to a command line so that the C runtime and CommandLineToArgvW read it
// back unchanged: quoted when empty or holding a blank or a tab, inner double quotes escaped,
// backslashes doubled only where they precede a double quote or the closing quote.
void append_quoted_argument(std::wstring& command_line, std::wstring_view argument);

// The whole command line: the program path (always quoted, as argv[0] takes no escapes) followed
// by each argument, separated by single blanks.
std::wstring build_command_line(std::wstring_view program_path,
                                const std::vector<std::wstring>& arguments);

}  // namespace nimo::platform::windows
