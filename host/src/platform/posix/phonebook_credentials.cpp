/*
 * Stores a phone book entry's user name and password in a secret store, after checking the
 * record's size and that the named entry exists in the phone book file. Results follow Remote
 * Access numbering, and the password copy is wiped once stored.
 */
#include "platform/posix/phonebook_credentials.h"

#include <filesystem>

#include "platform/posix/application_data.h"
#include "platform/posix/phonebook_file.h"
#include "platform/posix/secret_store.h"
#include "platform/posix/utf16_text.h"

namespace nimo::platform::posix {
namespace {

void erase(std::string& text) {
  // Writing through volatile keeps the compiler from dropping the zeroing of a buffer never read
  // again.
  volatile char* p = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
}

}  // namespace

std::string phonebook_key(const std::string& phonebook_file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(phonebook_file, error);
  // weakly_canonical makes the key absolute and resolves symlinks in the part that exists; on
  // error the text is used as given.
  return error ? phonebook_file : absolute.string();
}

std::uint32_t set_phonebook_credentials(const std::u16string& phonebook,
                                        const std::u16string& entry, const RasCredentials& record) {
  return set_phonebook_credentials(phonebook_credential_items(), phonebook, entry, record);
}

std::uint32_t set_phonebook_credentials(SecretItems& items, const std::u16string& phonebook,
                                        const std::u16string& entry, const RasCredentials& record) {
  // Checks run in order: size (632), unreadable file (621), unknown entry (623), failed store (5).
  if (record.dwSize != sizeof(RasCredentials)) return error_invalid_size;
  const std::filesystem::path file = windows_path_to_posix(utf8_up_to_nul(phonebook));
  const std::optional<PhonebookFile> book = PhonebookFile::load(file);
  if (!book) return error_cannot_open_phonebook;
  const PhonebookEntry* found = book->find(utf8_up_to_nul(entry));
  if (found == nullptr) return error_cannot_find_phonebook_entry;
  PhonebookSecret secret{utf8_up_to_nul({record.szUserName.data(), record.szUserName.size()}),
                         utf8_up_to_nul({record.szPassword.data(), record.szPassword.size()})};
  // The key uses the file's own spelling of the name, so "office" and "Office" file under the same
  // secret.
  const bool stored =
      store_phonebook_secret(items, phonebook_key(file.string()), found->name, secret);
  erase(secret.password);
  return stored ? 0 : error_access_denied;
}

}  // namespace nimo::platform::posix
