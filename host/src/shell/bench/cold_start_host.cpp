// cold-start-host: the real host, start-up included, that quits as soon as the page has fired
// DOMContentLoaded. Timed against cold-start-plain-webview, as a whole process or, from the line
// it prints, to the moment the page's event reached it (web/e2e/bench/cold-start.bench.mjs).
#include <glib.h>

#include <cstdio>

#include "app_context/app_context.h"
#include "assets/embedded_assets.h"
#include "shell/host_application.h"

namespace {
nimo::shell::HostApplication* g_app = nullptr;
}

int main() {
  nimo::shell::HostBuilder builder;
  builder.command_handler = [](nimo::bridge::CommandCall& call) {
    if (call.name != "bench_dom_content_loaded") return false;
    call.respond(nimo::bridge::Reply::resolve("null"));
    std::printf("dom-content-loaded %lld\n", static_cast<long long>(g_get_monotonic_time()));
    std::fflush(stdout);
    if (g_app != nullptr) g_app->close_main_window();
    return true;
  };
  builder.extra_page_scripts.push_back(
      "document.addEventListener('DOMContentLoaded', () => "
      "__HOST__.core.invoke('bench_dom_content_loaded', {}));");
  auto built = nimo::shell::HostApplication::build(
      std::move(builder), nimo::build_app_context(nimo::assets::embedded_asset_table()));
  if (!built.app) {
    std::fprintf(stderr, "%s\n", built.error.c_str());
    return 101;
  }
  g_app = built.app.get();
  return built.app->run().exit_code;
}
