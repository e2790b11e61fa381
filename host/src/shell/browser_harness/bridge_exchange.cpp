/*
 * Decodes a bridge post sent over HTTP and carries the call to the command handler as the window
 * does, then encodes the reply. decode_posted_call parses twice: first the outer post, then the
 * message string inside it. carry_call runs the access check, refuses "plugin:" names and collects
 * the handler's answer through a callback.
 */
#include "shell/browser_harness/bridge_exchange.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace nimo::browser_harness {
namespace {

constexpr std::string_view builtin_prefix = "plugin:";

std::optional<std::vector<std::uint8_t>> byte_list(const nlohmann::json& bytes) {
  if (!bytes.is_array()) return std::nullopt;
  std::vector<std::uint8_t> raw;
  raw.reserve(bytes.size());
  for (const auto& byte : bytes) {
    // Only unsigned integers up to 255 pass; -1, 256 or 1.5 refuse the whole message instead of
    // being truncated.
    if (!byte.is_number_unsigned() || byte.get<std::uint64_t>() > 255) return std::nullopt;
    raw.push_back(static_cast<std::uint8_t>(byte.get<std::uint64_t>()));
  }
  return raw;
}

}  // namespace

std::optional<PostedCall> decode_posted_call(std::string_view body) {
  // With exceptions off, invalid JSON parses to a discarded value, which fails the object check.
  const nlohmann::json post = nlohmann::json::parse(body, nullptr, false);
  if (!post.is_object()) return std::nullopt;
  const auto handler = post.find("handler");
  const auto text = post.find("message");
  if (handler == post.end() || !handler->is_string() || text == post.end() || !text->is_string()) {
    return std::nullopt;
  }
  const nlohmann::json message = nlohmann::json::parse(text->get<std::string>(), nullptr, false);
  if (!message.is_object()) return std::nullopt;
  const auto name = message.find("cmd");
  if (name == message.end() || !name->is_string()) return std::nullopt;

  // The payload stays an empty object when the message has neither "bytes" nor "args"; when both
  // are present, "bytes" wins.
  PostedCall call{handler->get<std::string>(), name->get<std::string>(), nlohmann::json::object()};
  if (const auto bytes = message.find("bytes"); bytes != message.end()) {
    auto raw = byte_list(*bytes);
    if (!raw) return std::nullopt;
    call.payload = std::move(*raw);
  } else if (const auto args = message.find("args"); args != message.end()) {
    call.payload = *args;
  }
  return call;
}

bridge::Reply carry_call(PostedCall call, bool local, const bridge::CommandHandler& handler,
                         const AccessCheck& access_check) {
  if (auto refusal = access_check(call.name, local)) return bridge::Reply::reject(*refusal);
  if (call.name.starts_with(builtin_prefix)) {
    return bridge::Reply::reject("Command " + call.name + " is not served by the browser harness");
  }
  std::optional<bridge::Reply> answer;
  // The callback holds answer by reference, so it is valid only while carry_call runs; only the
  // first reply is kept.
  bridge::CommandCall command{call.name, std::move(call.payload), [&answer](bridge::Reply reply) {
                                if (!answer) answer = std::move(reply);
                              }};
  if (!handler(command)) return bridge::Reply::reject("Command " + command.name + " not found");
  if (!answer) return bridge::Reply::reject("Command " + command.name + " was not answered");
  return *answer;
}

std::string encode_reply(const bridge::Reply& reply) {
  // Both the value and the error are JSON text already; they travel as data, never as script.
  if (reply.resolved) return R"({"ok":true,"value":)" + reply.json + "}";
  return R"({"ok":false,"error":)" + reply.json + "}";
}

}  // namespace nimo::browser_harness
