/*
 * Fills a Remote Access credentials record with the user name and password in UTF-16 and hands it,
 * with the profile name as the entry, to the operating system's phone-book call for the current
 * user's phone book. The record lives in ErasedRecord, whose destructor overwrites it on every
 * return, and each UTF-16 copy of a credential is erased by ErasedOnExit before it is released.
 */
#include "commands/vpn_credentials.h"

#include <algorithm>

#include "commands/secure_erase.h"
#include "commands/unicode_text.h"

namespace nimo::commands {
namespace {

constexpr std::uint32_t mask_user_name_and_password = 1 | 2;

// The record lives on the stack for one call; it is overwritten whichever way the call ends.
class ErasedRecord {
 public:
  ErasedRecord() {
    record.dwSize = sizeof(platform::RasCredentials);
    record.dwMask = mask_user_name_and_password;
  }
  ErasedRecord(const ErasedRecord&) = delete;
  ErasedRecord& operator=(const ErasedRecord&) = delete;
  ~ErasedRecord() { secure_erase(&record, sizeof record); }

  // Value-initialised, so every field starts zero-filled before the constructor sets its size and
  // mask.
  platform::RasCredentials record{};
};

std::u16string with_terminator(std::string_view text) {
  std::u16string wide = utf8_to_utf16(text);
  // The terminator is its own unit, so the text can be passed as a null-terminated wide string.
  wide.push_back(u'\0');
  return wide;
}

}  // namespace

std::string phonebook_path(std::string_view application_data_folder) {
  return std::string(application_data_folder) +
         "\\Microsoft\\Network\\Connections\\Pbk\\rasphone.pbk";
}

Status copy_credential_field(std::string_view text, std::array<char16_t, 257>& field) {
  std::u16string wide = utf8_to_utf16(text);
  const ErasedOnExit erase_wide(wide);
  // One unit is kept for the terminator: 256 units fit, 257 fail. In ErasedRecord the field starts
  // zero-filled, so the unit after the copy is already zero.
  if (wide.size() > field.size() - 1) return fail("A VPN credential is too long for Windows.");
  std::copy(wide.begin(), wide.end(), field.begin());
  return std::nullopt;
}

Status store_vpn_credentials(platform::OperatingSystem& os, std::string_view profile_name,
                             std::string_view username, std::string_view password) {
  ErasedRecord credentials;
  if (auto failed = copy_credential_field(username, credentials.record.szUserName)) return failed;
  if (auto failed = copy_credential_field(password, credentials.record.szPassword)) return failed;
  // The entry holds only the profile name, so it is not erased.
  const std::u16string entry = with_terminator(profile_name);
  const std::optional<std::string> folder = os.application_data_folder();
  if (!folder) return fail("Windows APPDATA is unavailable.");
  const std::u16string phonebook = with_terminator(phonebook_path(*folder));
  const std::uint32_t result = os.set_phonebook_credentials(phonebook, entry, credentials.record);
  // A nonzero result is the call's error code and is shown in the failure text.
  if (result != 0) {
    return fail("Windows could not store VPN credentials (error " + std::to_string(result) + ").");
  }
  return std::nullopt;
}

}  // namespace nimo::commands
