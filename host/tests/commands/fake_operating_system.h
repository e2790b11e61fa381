#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/operating_system.h"

namespace nimo::testing {

// An in-memory operating system: child processes answer from a script handler, the credential
// store is a map, and every call is recorded.
class FakeOperatingSystem : public platform::OperatingSystem {
 public:
  struct Run {
    std::string program;
    std::vector<std::string> arguments;
    // Takes the last argument as the script, the same one run_hidden passes to powershell; it
    // needs at least one argument.
    const std::string& script() const { return arguments.back(); }
  };
  struct PhonebookCall {
    std::u16string phonebook;
    std::u16string entry;
    platform::RasCredentials record;
  };

  // Answers each run; the default prints nothing and exits with 0.
  std::function<platform::RunOutcome(const std::string& script)> powershell =
      [](const std::string&) { return platform::ProcessResult{}; };
  std::optional<std::string> appdata = "C:\\Users\\nimo\\AppData\\Roaming";
  std::uint32_t phonebook_result = 0;
  std::optional<platform::SystemError> open_error;
  bool refuse_writes = false;

  std::vector<Run> runs;
  std::vector<PhonebookCall> phonebook_calls;
  std::vector<std::string> opened_urls;
  std::map<std::u16string, platform::GenericCredential> credentials;

  platform::RunOutcome run_hidden(std::string_view program_name,
                                  const std::vector<std::string>& arguments) override {
    runs.push_back({std::string(program_name), arguments});
    // The run is recorded before the handler answers; the handler sees the last argument, or an
    // empty string when there are none.
    return powershell(arguments.empty() ? std::string() : arguments.back());
  }
  std::optional<platform::SystemError> open_with_system_handler(const std::string& url) override {
    opened_urls.push_back(url);
    // The URL is recorded even when open_error makes the open fail.
    return open_error;
  }
  std::optional<std::string> application_data_folder() override { return appdata; }
  std::uint32_t set_phonebook_credentials(const std::u16string& phonebook,
                                          const std::u16string& entry,
                                          const platform::RasCredentials& record) override {
    phonebook_calls.push_back({phonebook, entry, record});
    return phonebook_result;
  }
  bool write_credential(const platform::GenericCredential& credential) override {
    // With refuse_writes set, nothing is stored and the write reports failure.
    if (refuse_writes) return false;
    // The map is keyed by target, so a second write to the same target replaces the first.
    credentials[credential.target] = credential;
    return true;
  }
  std::optional<platform::GenericCredential> read_credential(
      const std::u16string& target) override {
    const auto found = credentials.find(target);
    if (found == credentials.end()) return std::nullopt;
    return found->second;
  }
  bool delete_credential(const std::u16string& target) override {
    // Returns true only if a credential was there to delete.
    return credentials.erase(target) > 0;
  }
};

// A successful run that exits with code 0 and printed `output`.
inline platform::RunOutcome prints(std::string output) {
  return platform::ProcessResult{0, std::move(output), {}};
}
// A run that exits with `code` and gives `error` as its error text, printing nothing.
inline platform::RunOutcome fails_with(std::uint32_t code, std::string error) {
  return platform::ProcessResult{code, {}, std::move(error)};
}

}  // namespace nimo::testing
