#pragma once

#include <string_view>

namespace nimo::commands {

// A user name of 1 to 254 bytes and a password of 1 to 512 bytes, counted in UTF-8: the one rule
// behind both the VPN sign-in and the remembered sign-in.
bool credentials_within_limits(std::string_view username, std::string_view password);

}  // namespace nimo::commands
