#pragma once

#include "platform/operating_system.h"

namespace nimo::platform::windows {

// The seam carried across to Win32: each member is defined in the file named after its job.
class WindowsOperatingSystem final : public OperatingSystem {
 public:
  RunOutcome run_hidden(std::string_view program_name,
                        const std::vector<std::string>& arguments) override;  // hidden_process
  std::optional<SystemError> open_with_system_handler(
      const std::string& url) override;                           // link_opener
  std::optional<std::string> application_data_folder() override;  // environment
  std::uint32_t set_phonebook_credentials(const std::u16string& phonebook,
                                          const std::u16string& entry,
                                          const RasCredentials& record) override;  // phonebook
  bool write_credential(const GenericCredential& credential) override;  // credential_store
  std::optional<GenericCredential> read_credential(const std::u16string& target) override;
  bool delete_credential(const std::u16string& target) override;
};

}  // namespace nimo::platform::windows
