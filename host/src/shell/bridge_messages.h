#pragma once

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

// One message of the host API script, as its comment describes: a JSON text
// {"cmd": NAME, "args": VALUE} or {"cmd": NAME, "bytes": [...]}.
struct PostedCall {
  std::string name;
  bridge::Payload payload;
};
std::optional<PostedCall> decode_message(std::string_view text);

// The reply text the host API script settles the promise with:
// {"ok":true,"value":VALUE} or {"ok":false,"error":TEXT}.
std::string encode_reply(const bridge::Reply& reply);

}  // namespace nimo::shell
