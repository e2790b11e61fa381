#pragma once

#include <string>
#include <string_view>

namespace nimo::shell {

// Tells the top frame of the application's own page from every other sender. The web view
// offers the message handler to every frame and tells the host nothing about which one posted,
// so the host hands a key, new at every launch, to a script of its own that runs first in the
// top frame of private-origin pages only; that script gives the host API script a channel that
// puts the key before each message. Frames and foreign documents get no script and so no key.
class SenderKey {
 public:
  // From the system's random source; start-up fails without one rather than run with a
  // guessable key.
  static SenderKey generate();
  explicit SenderKey(std::string key) : key_(std::move(key)) {}

  // The script that must run before the host API script, which takes the channel it leaves.
  std::string channel_script(std::string_view handler_name) const;

  // Whether `message` begins with the key, compared in constant time; the key is then cut off.
  bool take(std::string& message) const;

 private:
  std::string key_;
};

}  // namespace nimo::shell
