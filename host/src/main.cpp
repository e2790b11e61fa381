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
  // Test builds only; the shipped program reads no options.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  }
#else
  (void)argc;
  (void)argv;
#endif
  return nimo::startup::run(std::move(options));
}
