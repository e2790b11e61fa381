#include "shell/bridge_messages.h"

namespace nimo::shell {

std::string private_url(std::string_view page) {
  return std::string(kPrivateOrigin) + "/" + std::string(page);
}

bool is_private_origin(std::string_view uri) {
  if (!uri.starts_with(kPrivateOrigin)) return false;
  const std::string_view rest = uri.substr(kPrivateOrigin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

std::optional<PostedCall> decode_message(std::string_view text) {
  const auto message = nlohmann::json::parse(text, nullptr, false);
  if (!message.is_object()) return std::nullopt;
  const auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string()) return std::nullopt;
  PostedCall call{cmd->get<std::string>(), nlohmann::json::object()};
  if (const auto bytes = message.find("bytes"); bytes != message.end()) {
    if (!bytes->is_array()) return std::nullopt;
    std::vector<std::uint8_t> raw;
    raw.reserve(bytes->size());
    for (const auto& b : *bytes) {
      if (!b.is_number_unsigned() || b.get<std::uint64_t>() > 255) return std::nullopt;
      raw.push_back(static_cast<std::uint8_t>(b.get<std::uint64_t>()));
    }
    call.payload = std::move(raw);
  } else if (const auto args = message.find("args"); args != message.end()) {
    call.payload = *args;
  }
  return call;
}

std::string encode_reply(const bridge::Reply& reply) {
  // reply.json is already compact JSON: the value, or a JSON string holding the error text.
  return (reply.resolved ? R"({"ok":true,"value":)" : R"({"ok":false,"error":)") + reply.json + "}";
}

}  // namespace nimo::shell
