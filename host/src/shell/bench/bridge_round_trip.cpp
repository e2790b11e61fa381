// bridge-round-trip: the real window's page calls a granted built-in query (the application
// service's version) many times, one after another, and prints the mean time of one call from
// `invoke` to its settled promise. A number to watch, not a test.
#include <cstdio>
#include <string>

#include "app_context/app_context.h"
#include "assets/embedded_assets.h"
#include "shell/host_application.h"

namespace {

// Warms the path up first, then times rounds of sequential calls and keeps the best round, so a
// stray scheduling pause on a shared machine does not show as bridge cost.
constexpr const char* kMeasure = R"(
  const call = () => __HOST__.core.invoke('plugin:app|version');
  for (let i = 0; i < 500; i += 1) await call();
  const rounds = [];
  for (let round = 0; round < 7; round += 1) {
    const calls = 2000;
    const start = performance.now();
    for (let i = 0; i < calls; i += 1) await call();
    rounds.push((performance.now() - start) / calls);
  }
  rounds.sort((a, b) => a - b);
  return { best: rounds[0], median: rounds[3], version: await call() };
)";

}  // namespace

int main() {
  nimo::shell::HostBuilder builder;
  bool measured = false;
  std::string result;
  builder.on_page_loaded = [&](nimo::shell::HostApplication& app) {
    if (measured) return;
    measured = true;
    app.evaluate_in_page(kMeasure, [&app, &result](bool ok, std::string text) {
      result = ok ? text : "error: " + text;
      app.close_main_window();
    });
  };
  auto built = nimo::shell::HostApplication::build(
      std::move(builder), nimo::build_app_context(nimo::assets::embedded_asset_table()));
  if (!built.app) {
    std::fprintf(stderr, "%s\n", built.error.c_str());
    return 101;
  }
  const int code = built.app->run().exit_code;
  std::printf("bridge round trip of plugin:app|version from the page, ms per call: %s\n",
              result.c_str());
  return code;
}
