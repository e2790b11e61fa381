/*
 * Implements the OperatingSystem seam on POSIX by routing each call to a helper: program lookup
 * and child_process for running and opening, application_data for the folder, and two secret
 * stores for phone book and generic credentials. Text arriving as UTF-16 is converted to UTF-8
 * before it reaches those helpers, and read_credential converts it back. The stores are held by
 * reference, so they must outlive the object.
 */
#include "platform/posix/posix_operating_system.h"

#include <cerrno>

#include "platform/posix/application_data.h"
#include "platform/posix/child_process.h"
#include "platform/posix/phonebook_credentials.h"
#include "platform/posix/program_lookup.h"
#include "platform/posix/secret_store.h"
#include "platform/posix/utf16_text.h"

namespace nimo::platform {
namespace posix {

PosixOperatingSystem::PosixOperatingSystem()
    : PosixOperatingSystem(generic_credential_items(), phonebook_credential_items()) {}

PosixOperatingSystem::PosixOperatingSystem(SecretItems& login_items, SecretItems& phonebook_items)
    : login_items_(login_items), phonebook_items_(phonebook_items) {}

RunOutcome PosixOperatingSystem::run_hidden(std::string_view program_name,
                                            const std::vector<std::string>& arguments) {
  // Checked before the lookup, so an argument holding NUL is reported as nul_in_argument even when
  // the program does not exist.
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos) {
      return RunFailure{RunFailure::Kind::nul_in_argument, {}};
    }
  }
  const auto program = find_program(program_name);
  if (!program) return RunFailure{RunFailure::Kind::program_not_found, {}};
  return run_with_pipes(*program, arguments);
}

std::optional<SystemError> PosixOperatingSystem::open_with_system_handler(const std::string& url) {
  // An argument ends at U+0000, so the opener would get a shorter link than the one asked for;
  // Windows refuses such a link the same way.
  if (url.find('\0') != std::string::npos) return system_error(EINVAL);
  // Only PATH is searched here, not the host's own folder that run_hidden tries first.
  const auto opener = find_system_program("xdg-open");
  if (!opener) return system_error(ENOENT);
  return start_detached(*opener, {url});
}

std::optional<std::string> PosixOperatingSystem::application_data_folder() {
  return posix::application_data_folder();
}

std::uint32_t PosixOperatingSystem::set_phonebook_credentials(const std::u16string& phonebook,
                                                              const std::u16string& entry,
                                                              const RasCredentials& record) {
  return posix::set_phonebook_credentials(phonebook_items_, phonebook, entry, record);
}

bool PosixOperatingSystem::write_credential(const GenericCredential& credential) {
  StoredGenericItem item;
  item.target = utf8_up_to_nul(credential.target);
  // An absent user name or blob leaves the item's field at its default instead of setting a value.
  if (credential.user_name) item.user_name = utf8_up_to_nul(*credential.user_name);
  if (credential.blob) item.secret = *credential.blob;
  const bool stored = store_generic_item(login_items_, item);
  // The secret bytes are zeroed through volatile after the store, whether it succeeded or not.
  volatile std::uint8_t* p = item.secret.data();
  for (std::size_t i = 0; i < item.secret.size(); ++i) p[i] = 0;
  return stored;
}

std::optional<GenericCredential> PosixOperatingSystem::read_credential(
    const std::u16string& target) {
  std::optional<StoredGenericItem> item = lookup_generic_item(login_items_, utf8_up_to_nul(target));
  if (!item) return std::nullopt;
  GenericCredential credential;
  // The target is the caller's text, not the stored one; the blob is always present, possibly
  // empty, while a missing user name stays absent.
  credential.target = target;
  if (item->user_name) credential.user_name = utf16_of(*item->user_name);
  credential.blob = std::move(item->secret);
  return credential;
}

bool PosixOperatingSystem::delete_credential(const std::u16string& target) {
  return delete_generic_item(login_items_, utf8_up_to_nul(target));
}

}  // namespace posix

OperatingSystem& operating_system() {
  // Built on the first call; C++ runs that first construction once even across threads.
  static posix::PosixOperatingSystem system;
  return system;
}

}  // namespace nimo::platform
