#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_table.h"

namespace nimo::browser_harness {

// What the harness serves: the front end, the host API script and the bridge behind it.
struct HarnessSetup {
  assets::AssetTable assets;
  std::vector<std::string_view> page_scripts;  // in the order the window injects them
  std::string message_handler;                 // the handler name the host API script posts to
  // Carries one message of the host API script to the host and returns the reply text; `local`
  // tells whether the posting page is of the harness's own origin.
  std::function<std::string(const std::string& message, bool local)> carry;
};

// An HTTP server on 127.0.0.1 that plays the window's private origin for a browser: every path
// answers as the window's asset lookup does, HTML pages get the page scripts first, and posts to
// the bridge path from the server's own origin are carried to the command handler. It serves on
// the main loop of the calling thread, and runs every command there, one at a time.
class HarnessServer {
 public:
  explicit HarnessServer(HarnessSetup setup);
  ~HarnessServer();
  HarnessServer(const HarnessServer&) = delete;
  HarnessServer& operator=(const HarnessServer&) = delete;

  struct Listening {
    std::string origin;  // "http://127.0.0.1:N" once listening
    std::string error;   // why not, otherwise
  };
  // Starts listening; port 0 picks a free port.
  Listening listen(std::uint16_t port);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace nimo::browser_harness
