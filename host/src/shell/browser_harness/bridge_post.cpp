/*
 * Parses the outer bridge post and returns its handler and message strings unchanged, leaving the
 * message text for the shell's own decoder. Invalid JSON parses to a discarded value, which fails
 * the object check.
 */
#include "shell/browser_harness/bridge_post.h"

#include <nlohmann/json.hpp>

namespace nimo::browser_harness {

std::optional<BridgePost> decode_bridge_post(std::string_view body) {
  const nlohmann::json post = nlohmann::json::parse(body, nullptr, false);
  if (!post.is_object()) return std::nullopt;
  const auto handler = post.find("handler");
  const auto message = post.find("message");
  if (handler == post.end() || !handler->is_string() || message == post.end() ||
      !message->is_string()) {
    return std::nullopt;
  }
  return BridgePost{handler->get<std::string>(), message->get<std::string>()};
}

}  // namespace nimo::browser_harness
