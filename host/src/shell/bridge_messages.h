#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/command_call.h"

namespace nimo::shell {

// The origin every page of the application is served from. WebKitGTK serves custom content
// only under schemes of the application's own (not http), so the origin uses one.
inline constexpr std::string_view kPrivateScheme = "nimo";
inline constexpr std::string_view kPrivateHost = "app";
inline constexpr std::string_view kPrivateOrigin = "nimo://app";

// The address of a page of the private origin ("index.html" -> "nimo://app/index.html").
std::string private_url(std::string_view page);

// Whether a page at `uri` belongs to the private origin: scheme, host and no port or user part.
bool is_private_origin(std::string_view uri);

// Bounds of one message. The page's largest real message (a connect request) is well under a
// KiB and five levels deep; these leave ample room while keeping a hostile message from taking
// the host's memory, time or stack.
inline constexpr std::size_t kMaxMessageBytes = 4 * 1024 * 1024;
inline constexpr int kMaxMessageDepth = 64;  // arrays and objects, the message's own included

// One message of the host API script, as its comment describes: a JSON text
// {"cmd": NAME, "args": VALUE} or {"cmd": NAME, "bytes": [...]}.
struct PostedCall {
  std::string name;
  bridge::Payload payload;
};
// The call, or why the message was refused (`error`, for the page) when it is over the bounds
// above or not of that form.
struct DecodedMessage {
  std::optional<PostedCall> call;
  std::string error;
};
DecodedMessage decode_message(std::string_view text);

// The command name of a message, read without decoding the rest, for refusing a message from
// a sender that may not call the host. Nothing when the message does not begin {"cmd":"...".
std::optional<std::string> peek_command_name(std::string_view text);

// The reply text the host API script settles the promise with:
// {"ok":true,"value":VALUE} or {"ok":false,"error":TEXT}.
std::string encode_reply(const bridge::Reply& reply);

// Overwrites every text and byte of a payload before it is released: an argument object may
// hold a password.
void erase_payload(bridge::Payload& payload);

}  // namespace nimo::shell
