/*
 * Makes a sender key for each launch, builds the document-start script that closes over it, and
 * strips the key from incoming messages. generate fills 32 random bytes and writes them as hex.
 * channel_script embeds that text in a closure that the page reaches only through a non-writable
 * window property. take checks each posted message against the same key.
 */
#include "shell/bridge_sender.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace nimo::shell {

SenderKey SenderKey::generate() {
  std::array<std::uint8_t, 32> random{};
  std::size_t filled = 0;
  // getrandom may return fewer bytes than asked for, so it is called again for the rest until all
  // 32 are filled, retrying when a signal interrupts it.
  while (filled < random.size()) {
    const ssize_t got = getrandom(random.data() + filled, random.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("the system's random source is unavailable");
    filled += static_cast<std::size_t>(got);
  }
  constexpr std::string_view digits = "0123456789abcdef";
  std::string key;
  // Each byte becomes two lowercase hex digits, high nibble first, giving a 64-character key; for
  // example, 0xA7 becomes "a7".
  for (const std::uint8_t byte : random) {
    key.push_back(digits[byte >> 4]);
    key.push_back(digits[byte & 0x0F]);
  }
  return SenderKey(std::move(key));
}

std::string SenderKey::channel_script(std::string_view handler_name) const {
  // Bound at document start, before any script of the page could replace postMessage or
  // bind. The key lives only in this closure; the function's text shows its name, not its value.
  std::string script = R"JS((function () {
  'use strict';
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers[')JS";
  script.append(handler_name);
  script.append(R"JS('];
  if (!channel) return;
  var post = channel.postMessage.bind(channel);
  var key = ')JS");
  script.append(key_);
  script.append(R"JS(';
  Object.defineProperty(window, '__HOST_CHANNEL__', {
    configurable: true, enumerable: false, writable: false,
    value: function (message) { return post(key + message); },
  });
})();
)JS");
  return script;
}

bool SenderKey::take(std::string& message) const {
  // With an empty key every message is refused rather than every message accepted.
  if (key_.empty() || message.size() < key_.size()) return false;
  // The byte differences are ORed together, so the loop runs the full key length whichever byte
  // differs first.
  unsigned char difference = 0;
  for (std::size_t i = 0; i < key_.size(); ++i) {
    difference |= static_cast<unsigned char>(message[i] ^ key_[i]);
  }
  if (difference != 0) return false;
  message.erase(0, key_.size());
  return true;
}

}  // namespace nimo::shell
