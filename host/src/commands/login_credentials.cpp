/*
 * Saves, reads and deletes the remembered sign-in in the system credential store under one fixed
 * target. The password is stored as UTF-16 bytes, low byte first, and turned back into UTF-8 on
 * load. Each copy of it that these functions own is overwritten before it is released.
 */
#include "commands/login_credentials.h"

#include "commands/credential_limits.h"
#include "commands/secure_erase.h"
#include "commands/unicode_text.h"

namespace nimo::commands {
namespace {

std::vector<std::uint8_t> utf16_bytes_low_first(const std::u16string& units) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

}  // namespace

std::u16string credential_blob_to_utf16(const std::vector<std::uint8_t>& blob) {
  std::u16string units;
  units.reserve(blob.size() / 2);
  // The condition i + 1 < size keeps pairs whole, so an odd last byte is dropped: the bytes 41 00
  // 42 give the single unit u'A'.
  for (std::size_t i = 0; i + 1 < blob.size(); i += 2) {
    units.push_back(static_cast<char16_t>(blob[i] | (blob[i + 1] << 8)));
  }
  return units;
}

Status save_login_credentials(platform::OperatingSystem& os, const std::string& username,
                              const std::string& password) {
  if (!credentials_within_limits(username, password)) return fail("Login credentials are invalid.");
  platform::GenericCredential credential;
  credential.target = std::u16string(login_credential_target);
  credential.user_name = utf8_to_utf16(username);
  std::u16string wide_password = utf8_to_utf16(password);
  // Overwrites the UTF-16 password when the function returns, on every path from this line on.
  const ErasedOnExit erase_wide(wide_password);
  credential.blob = utf16_bytes_low_first(wide_password);
  credential.persist = 2;
  const bool written = os.write_credential(credential);
  // The byte copy is overwritten whether or not the write succeeded.
  secure_erase(credential.blob->data(), credential.blob->size());
  if (!written) return fail("Windows could not save the login credentials.");
  return std::nullopt;
}

std::optional<LoginCredentials> load_login_credentials(platform::OperatingSystem& os) {
  std::optional<platform::GenericCredential> record =
      os.read_credential(std::u16string(login_credential_target));
  if (!record) return std::nullopt;
  LoginCredentials credentials;
  if (record->user_name) {
    std::u16string_view name = *record->user_name;
    // The stored user name is cut at its first NUL, so terminators stored with it do not reach the
    // page.
    name = name.substr(0, name.find(u'\0'));
    credentials.username = utf16_to_utf8_lossy(name);
  }
  // A record with no blob leaves the password as LoginCredentials constructs it.
  if (record->blob) {
    std::u16string units = credential_blob_to_utf16(*record->blob);
    credentials.password = utf16_to_utf8_lossy(units);
    secure_erase(units);
    secure_erase(record->blob->data(), record->blob->size());
  }
  return credentials;
}

void clear_login_credentials(platform::OperatingSystem& os) {
  os.delete_credential(std::u16string(login_credential_target));
}

}  // namespace nimo::commands
