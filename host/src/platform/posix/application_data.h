#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimo::platform::posix {

// The roaming application-data folder as a Windows program sees it: APPDATA when it is set and
// not empty (nothing when its value is not valid UTF-8); otherwise a folder under the XDG data
// home ($XDG_DATA_HOME, else ~/.local/share, then vpn-nimo/AppData/Roaming). The host and the
// stand-in programs all ask here, so they share one phone book.
std::optional<std::string> application_data_folder();

// A Windows path as this machine reads it: backslashes are folder separators.
std::filesystem::path windows_path_to_posix(std::string_view windows_path);

// The current user's phone book file, as the Remote Access functions find it.
std::optional<std::filesystem::path> user_phonebook_file();

}  // namespace nimo::platform::posix
