// VPN Nimo's desktop client: one window showing the embedded front end, and the bridge commands
// that drive the system's VPN client.
#include <string_view>

#include "assets/embedded_assets.h"
#include "startup/run.h"
#if NIMO_HAS_COMMANDS
#include "commands/dispatch_command.h"
#endif

int main(int argc, char** argv) {
  nimo::startup::RunOptions options;
  options.assets = nimo::assets::embedded_asset_table();
#if NIMO_HAS_COMMANDS
  options.command_handler = &nimo::dispatch_command;
#endif
#if NIMO_AUTOMATION
  // Test builds only (-DVPN_NIMO_AUTOMATION=ON); the shipped program reads no options.
  // Driving the window with WebKitWebDriver (package webkit2gtk-driver), under a display:
  //   WebKitWebDriver --port=4444 &
  //   curl -X POST localhost:4444/session -H 'Content-Type: application/json' -d
  //     '{"capabilities":{"alwaysMatch":{"webkitgtk:browserOptions":
  //       {"binary":"<build>/bin/vpn-nimo","args":["--automation"]}}}}'
  // The session drives the window "main" already showing nimo://app/index.html; the reply names
  // the browser "VPN Nimo" 0.1.10. Every POST needs a JSON body, `{}` at least. Give the program
  // a private HOME: its web storage lives under $XDG_DATA_HOME/com.vpnnimo.windows.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  }
#else
  (void)argc;
  (void)argv;
#endif
  return nimo::startup::run(std::move(options));
}
