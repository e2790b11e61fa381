/*
 * Reads the connect request's three texts from the page's JSON, each under the first alias that
 * holds a string, and decides whether a server address may be used.
 */
#include "commands/vpn_request.h"

#include "commands/dns_host_name.h"
#include "service_profile.h"

namespace nimo::commands {

std::optional<std::string> request_string(const nlohmann::json& request,
                                          std::initializer_list<std::string_view> keys) {
  if (!request.is_object()) return std::nullopt;
  for (std::string_view key : keys) {
    const auto found = request.find(key);
    // A key holding a non-string value is skipped, so a later alias may still supply the text.
    if (found != request.end() && found->is_string()) return found->get<std::string>();
  }
  return std::nullopt;
}

VpnConnectRequest read_vpn_connect_request(const nlohmann::json& request) {
  return {request_string(request, {"server", "serverAddress", "hostname"}),
          request_string(request, {"username", "user"}),
          request_string(request, {"password", "secret"})};
}

bool is_allowed_vpn_server(std::string_view server) {
  constexpr std::string_view suffix = service_profile::vpn_server_suffix;
  if (server.size() > 253 || !server.ends_with(suffix)) return false;
  // Only the part before the suffix is checked as a host name; the suffix itself is compared byte
  // for byte.
  return is_dns_host_name(server.substr(0, server.size() - suffix.size()));
}

}  // namespace nimo::commands
