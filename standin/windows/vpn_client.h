#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimo::standin {

// One VPN profile as Get-VpnConnection lists it.
struct VpnProfile {
  std::string name;
  std::string server_address;
  std::string tunnel_type;        // "Ikev2" or another type
  std::string connection_status;  // "Connected", "Disconnected", ...
};

// The current user's VPN profiles: the entries of the phone book file, with their connection
// states kept in a file beside it.
class VpnClient {
 public:
  explicit VpnClient(std::filesystem::path phonebook);
  virtual ~VpnClient() = default;

  // Nothing listed when the phone book is missing, unreadable or not a phone book.
  std::vector<VpnProfile> profiles() const;
  virtual std::optional<VpnProfile> profile(const std::string& name) const;
  // Add-VpnConnection for IKEv2 with EAP; an error text when Windows would refuse. A phone book
  // that is there but can't be read as one is refused, never written over.
  std::optional<std::string> add_ikev2_profile(const std::string& name,
                                               const std::string& server_address);

  void set_status(const std::string& name, const std::string& status);
  void clear_status(const std::string& name);

  const std::filesystem::path& phonebook() const { return phonebook_; }

 private:
  std::filesystem::path state_file() const;
  std::vector<std::pair<std::string, std::string>> load_states() const;
  void save_states(const std::vector<std::pair<std::string, std::string>>& states) const;

  std::filesystem::path phonebook_;
};

// PowerShell's -like without regard to case: * for any run of characters, ? for one character.
bool like_ignoring_case(const std::string& text, const std::string& pattern);

}  // namespace nimo::standin
