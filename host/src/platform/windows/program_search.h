#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimo::platform::windows {

// The full path of the program `name` (".exe" is added to a name without an extension), looked
// for in the folder of the running executable, then the system folder, then the Windows folder,
// then each absolute folder of PATH. The current folder is never searched, not even through a
// relative PATH entry, so a program planted where the user happens to be cannot stand in for a
// system one. Nothing when no folder holds it.
std::optional<std::wstring> find_program(std::wstring_view name);

// The full path of `file_name` (with its extension) in the Windows system folder, and nowhere
// else: for the system's own programs, which no copy beside the host or on PATH may replace.
// Nothing when the system folder does not hold it.
std::optional<std::wstring> system_program(std::wstring_view file_name);

// The folder of the running executable, without a closing backslash; empty when unknown.
std::wstring executable_folder();

}  // namespace nimo::platform::windows
