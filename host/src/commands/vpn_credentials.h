#pragma once

#include <array>
#include <string_view>

#include "commands/result.h"
#include "platform/operating_system.h"

namespace nimo::commands {

// The current user's phone book under an application-data folder.
std::string phonebook_path(std::string_view application_data_folder);

// Fills one 257-unit field of the Remote Access record with `text` in UTF-16, or fails and
// leaves the field untouched when the text needs more than 256 units.
Status copy_credential_field(std::string_view text, std::array<char16_t, 257>& field);

// Hands the profile's user name and password to Windows' phone book. Every copy of the password
// made on the way is overwritten before it is released.
Status store_vpn_credentials(platform::OperatingSystem& os, std::string_view profile_name,
                             std::string_view username, std::string_view password);

}  // namespace nimo::commands
