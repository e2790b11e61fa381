// Runs one PowerShell script through the command layer on the real Windows seam and prints the
// outcome: "ok: " and the output, or "failed: " and the error text. Built into a folder of its
// own without a powershell.exe beside it, so the runner's lookup happens as the host's would.
#include <cstdio>
#include <string>

#include "commands/powershell.h"

int main() {
  const auto result = nimo::commands::run_powershell(nimo::platform::operating_system(), "out=x");
  const std::string line =
      result.ok() ? "ok: " + result.value() : "failed: " + result.failure().text;
  std::fwrite(line.data(), 1, line.size(), stdout);
  return 0;
}
