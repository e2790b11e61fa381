#pragma once

#include "platform/operating_system.h"
#include "platform/posix/secret_items.h"

namespace nimo::platform::posix {

// This machine's side of the seam: child processes through posix_spawn, links through xdg-open,
// the phone book and the credential store over files and the Secret Service.
class PosixOperatingSystem final : public OperatingSystem {
 public:
  // Over the user's Secret Service.
  PosixOperatingSystem();
  // Over other secret stores, such as failing ones in tests.
  PosixOperatingSystem(SecretItems& login_items, SecretItems& phonebook_items);

  RunOutcome run_hidden(std::string_view program_name,
                        const std::vector<std::string>& arguments) override;
  std::optional<SystemError> open_with_system_handler(const std::string& url) override;
  std::optional<std::string> application_data_folder() override;
  std::uint32_t set_phonebook_credentials(const std::u16string& phonebook,
                                          const std::u16string& entry,
                                          const RasCredentials& record) override;
  bool write_credential(const GenericCredential& credential) override;
  std::optional<GenericCredential> read_credential(const std::u16string& target) override;
  bool delete_credential(const std::u16string& target) override;

 private:
  SecretItems& login_items_;
  SecretItems& phonebook_items_;
};

}  // namespace nimo::platform::posix
