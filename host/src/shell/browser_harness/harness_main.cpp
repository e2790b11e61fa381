// vpn-nimo-browser-harness [--port N]: serves the embedded front end to a browser as the window
// serves it, with the real page scripts and the real command layer behind the bridge. Prints one
// line "listening on http://127.0.0.1:N/" once ready and serves until it is terminated.
#include <glib-unix.h>
#include <glib.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app_context/app_context.h"
#include "assets/embedded_assets.h"
#include "commands/dispatch_command.h"
#include "scripts/page_scripts.h"
#include "shell/bridge_messages.h"
#include "shell/bridge_router.h"
#include "shell/browser_harness/harness_server.h"
#include "shell/browser_harness/harness_window.h"

namespace {

bool parse_port(int argc, char** argv, std::uint16_t& port) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument != "--port" || i + 1 >= argc) return false;
    const std::string_view value = argv[++i];
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
    if (error != std::errc() || end != value.data() + value.size()) return false;
  }
  return true;
}

gboolean quit_loop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint16_t port = 0;
  if (!parse_port(argc, argv, port)) {
    std::fprintf(stderr, "usage: vpn-nimo-browser-harness [--port N]\n");
    return 2;
  }
  // The same context the window is built from: its assets, page scripts and access rules; and
  // the shell's own router, so calls are checked and carried exactly as in the window.
  const nimo::AppContext context = nimo::build_app_context(nimo::assets::embedded_asset_table());
  const nimo::config::WindowSettings& window = context.config.windows.front();
  nimo::browser_harness::HarnessWindow window_control(window.title);
  nimo::shell::BuiltinServices services(context, &window_control);
  nimo::shell::BridgeRouter router(*context.access_control, services, nimo::dispatch_command);
  const std::string window_label = window.label;

  nimo::browser_harness::HarnessServer server({
      *context.assets,
      {context.page_api_scripts.begin(), context.page_api_scripts.end()},
      std::string(nimo::scripts::kMessageHandlerName),
      [&router, &window_label](const std::string& message, bool local) {
        auto decoded = nimo::shell::decode_message(message);
        if (!decoded.call) {
          return nimo::shell::encode_reply(nimo::bridge::Reply::reject(decoded.error));
        }
        const nimo::access::CallOrigin origin{local, window_label, window_label};
        return nimo::shell::encode_reply(
            router.route(decoded.call->name, std::move(decoded.call->payload), origin));
      },
  });
  const auto listening = server.listen(port);
  if (!listening.error.empty()) {
    std::fprintf(stderr, "vpn-nimo-browser-harness: %s\n", listening.error.c_str());
    return 1;
  }
  std::printf("listening on %s/\n", listening.origin.c_str());
  std::fflush(stdout);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGTERM, quit_loop, loop);
  g_unix_signal_add(SIGINT, quit_loop, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
