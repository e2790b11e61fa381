#pragma once

#include <string>

namespace nimo::commands {

// The reply of the three VPN commands.
struct VpnStatus {
  bool connected = false;
  std::string message;
};

// The remembered sign-in, as load_login_credentials replies it.
struct LoginCredentials {
  std::string username;
  std::string password;
};

// Compact JSON with the keys in this order: {"connected":...,"message":...}.
std::string write_vpn_status_json(const VpnStatus& status);
// Compact JSON with the keys in this order: {"username":...,"password":...}.
std::string write_login_credentials_json(const LoginCredentials& credentials);

}  // namespace nimo::commands
