#include "platform/posix/application_data.h"

#include <glib.h>

#include <cstdlib>

namespace nimo::platform::posix {
namespace {

std::optional<std::string> valid_utf8_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !g_utf8_validate(value, -1, nullptr)) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<std::string> application_data_folder() {
  // A value that is not valid Unicode is unusable, as it is on Windows; only an unset APPDATA
  // falls back to this machine's own place for application data.
  // Windows has no empty variables, so an empty APPDATA counts as unset here; it would otherwise
  // put the phone book at the root of the file system.
  const char* appdata = std::getenv("APPDATA");
  if (appdata != nullptr && *appdata != '\0') return valid_utf8_variable("APPDATA");
  std::optional<std::string> data_home = valid_utf8_variable("XDG_DATA_HOME");
  if (!data_home || data_home->empty() || data_home->front() != '/') {
    const std::optional<std::string> home = valid_utf8_variable("HOME");
    if (!home || home->empty()) return std::nullopt;
    data_home = *home + "/.local/share";
  }
  return *data_home + "/vpn-nimo/AppData/Roaming";
}

std::filesystem::path windows_path_to_posix(std::string_view windows_path) {
  std::string path(windows_path);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(path);
}

std::optional<std::filesystem::path> user_phonebook_file() {
  const std::optional<std::string> folder = application_data_folder();
  if (!folder) return std::nullopt;
  return windows_path_to_posix(*folder + "\\Microsoft\\Network\\Connections\\Pbk\\rasphone.pbk");
}

}  // namespace nimo::platform::posix
