#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimo::browser_harness {

// One bridge call as the transport shim posts it over HTTP: the message handler's name and the
// message text the host API script handed to that handler, untouched.
struct BridgePost {
  std::string handler;
  std::string message;
};

// Reads the body of a bridge post, {"handler": NAME, "message": TEXT}. Nothing when the body is
// not of that form; the message itself is the shell's to read.
std::optional<BridgePost> decode_bridge_post(std::string_view body);

}  // namespace nimo::browser_harness
