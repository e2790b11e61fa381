#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace nimo::platform::posix {

// The folder of the running executable.
std::optional<std::filesystem::path> own_executable_folder();

// An executable file named `name`: in the host's own folder first, then in the absolute folders
// of PATH. The current folder, and relative PATH entries that would mean it, are never searched.
std::optional<std::filesystem::path> find_program(std::string_view name);

// The same lookup over PATH only, for the system's own programs.
std::optional<std::filesystem::path> find_system_program(std::string_view name);

}  // namespace nimo::platform::posix
