#include "commands/replies.h"

#include <nlohmann/json.hpp>

namespace nimo::commands {
namespace {

std::string json_string(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string write_vpn_status_json(const VpnStatus& status) {
  return std::string("{\"connected\":") + (status.connected ? "true" : "false") +
         ",\"message\":" + json_string(status.message) + "}";
}

std::string write_login_credentials_json(const LoginCredentials& credentials) {
  return "{\"username\":" + json_string(credentials.username) +
         ",\"password\":" + json_string(credentials.password) + "}";
}

}  // namespace nimo::commands
