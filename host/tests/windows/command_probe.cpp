// Runs one command step on the real Windows seam and prints its outcome as one line, "ok" (and
// the output) or "failed: " and the error text. The tests copy it into folders of their own, so
// that the programs it starts are looked up as the host's would be, beside it.
//   nimo-command-probe runner   runs a PowerShell script
//   nimo-command-probe link     opens a permitted link
#include <cstdio>
#include <string>

#include "commands/external_links.h"
#include "commands/powershell.h"
#include "service_profile.h"

int main(int argc, char** argv) {
  auto& os = nimo::platform::operating_system();
  const std::string step = argc > 1 ? argv[1] : "";
  std::string line;
  if (step == "runner") {
    const auto result = nimo::commands::run_powershell(os, "out=x");
    line = result.ok() ? "ok: " + result.value() : "failed: " + result.failure().text;
  } else if (step == "link") {
    const auto failure = nimo::commands::open_external(
        os, std::string(nimo::service_profile::site_url_prefix) + "privacy");
    line = failure ? "failed: " + failure->text : "ok";
  } else {
    line = "unknown step";
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  return 0;
}
