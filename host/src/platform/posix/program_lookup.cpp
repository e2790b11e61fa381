/*
 * Resolves a bare program name to an executable path: find_program tries the host's own folder,
 * read from /proc/self/exe, and then the absolute folders of PATH, while find_system_program uses
 * PATH alone.
 */
#include "platform/posix/program_lookup.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace nimo::platform::posix {
namespace {

bool is_executable_file(const std::filesystem::path& candidate) {
  std::error_code error;
  // is_regular_file follows symlinks, so a link to an executable counts; access then checks
  // execute permission.
  return std::filesystem::is_regular_file(candidate, error) &&
         ::access(candidate.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> find_on_path(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string_view folders(path);
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
    // Empty and relative PATH entries are skipped, so the current folder is never searched:
    // "/usr/bin::bin:/bin" tries only /usr/bin and /bin.
    if (folder.empty() || folder.front() != '/') continue;
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (is_executable_file(candidate)) return candidate;
  }
  return std::nullopt;
}

bool is_plain_name(std::string_view name) {
  // Refusing any slash, ".", ".." and the empty name keeps folder / name a single entry inside the
  // searched folder.
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

std::optional<std::filesystem::path> own_executable_folder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return self.parent_path();
}

std::optional<std::filesystem::path> find_program(std::string_view name) {
  if (!is_plain_name(name)) return std::nullopt;
  if (const auto folder = own_executable_folder()) {
    std::filesystem::path candidate = *folder / name;
    if (is_executable_file(candidate)) return candidate;
  }
  return find_on_path(name);
}

std::optional<std::filesystem::path> find_system_program(std::string_view name) {
  if (!is_plain_name(name)) return std::nullopt;
  return find_on_path(name);
}

}  // namespace nimo::platform::posix
