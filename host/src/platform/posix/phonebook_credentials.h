#pragma once

#include <cstdint>
#include <string>

#include "platform/operating_system.h"
#include "platform/posix/secret_items.h"

namespace nimo::platform::posix {

// Remote Access result codes this machine gives back, as Windows numbers them.
inline constexpr std::uint32_t error_cannot_open_phonebook = 621;
inline constexpr std::uint32_t error_cannot_find_phonebook_entry = 623;
inline constexpr std::uint32_t error_invalid_size = 632;
inline constexpr std::uint32_t error_access_denied = 5;

// RasSetCredentialsW on this machine: the phone book is the INI file the Windows path names, and
// the credentials go to the Secret Service, never into a file.
std::uint32_t set_phonebook_credentials(const std::u16string& phonebook,
                                        const std::u16string& entry, const RasCredentials& record);
// The same over another secret store; a store that fails leaves the earlier credentials.
std::uint32_t set_phonebook_credentials(SecretItems& items, const std::u16string& phonebook,
                                        const std::u16string& entry, const RasCredentials& record);

// The phone book as the credentials are filed under it, so the stand-in's dialler finds them.
std::string phonebook_key(const std::string& phonebook_file);

}  // namespace nimo::platform::posix
