#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace nimo::commands {

// The value of the first key, in the order given, whose value is a JSON string; nothing when
// `request` is not an object or no key holds a string.
std::optional<std::string> request_string(const nlohmann::json& request,
                                          std::initializer_list<std::string_view> keys);

// The three texts vpn_connect takes from the page's VPN record.
struct VpnConnectRequest {
  std::optional<std::string> server;
  std::optional<std::string> username;
  std::optional<std::string> password;
};
VpnConnectRequest read_vpn_connect_request(const nlohmann::json& request);

// A server of at most 253 bytes that ends with the service's suffix, byte for byte, after a DNS
// host name. The server becomes a phone-book entry name and a rasdial argument, where a blank,
// a quote or a leading "/" would read as something else.
bool is_allowed_vpn_server(std::string_view server);

}  // namespace nimo::commands
