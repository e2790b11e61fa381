#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/command_call.h"

namespace nimo::browser_harness {

// One bridge call as the transport shim posts it: the message handler's name and the message the
// host API script handed to it, decoded into the command name and its argument payload.
struct PostedCall {
  std::string handler;
  std::string name;
  bridge::Payload payload;
};

// Reads the body of a bridge post, {"handler": NAME, "message": TEXT}, where TEXT is the host API
// script's message: {"cmd": NAME, "args": VALUE} or {"cmd": NAME, "bytes": [0..255, ...]}.
// Nothing when the body or the message is not of that form.
std::optional<PostedCall> decode_posted_call(std::string_view body);

// The window's access decision for a command called from a page: nothing when the call may go
// on, otherwise the refusal text. `local` tells whether the page is of the application's origin.
using AccessCheck = std::function<std::optional<std::string>(std::string_view name, bool local)>;

// Carries one call as the window's shell does: the access check first, then every name that is
// not a built-in service's goes to the command handler; a name the handler does not own is
// rejected with "Command <name> not found". The harness serves none of the built-in services.
bridge::Reply carry_call(PostedCall call, bool local, const bridge::CommandHandler& handler,
                         const AccessCheck& access_check);

// The reply text the host API script reads: {"ok":true,"value":V} or {"ok":false,"error":TEXT}.
std::string encode_reply(const bridge::Reply& reply);

}  // namespace nimo::browser_harness
