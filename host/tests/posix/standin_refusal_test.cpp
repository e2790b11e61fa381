#include <gtest/gtest.h>

#include "commands/powershell.h"
#include "platform/posix/posix_operating_system.h"
#include "scoped_environment.h"

namespace nimo::platform::posix {
namespace {

TEST(PowershellStandin, RefusesAScriptWhoseLiteralWasBrokenOpen) {
  testing::TemporaryFolder appdata;
  // APPDATA points at an empty folder, so a script that reached the phone book would create the
  // Microsoft folder the final check looks for.
  const testing::ScopedVariable variable("APPDATA", appdata.path().string());
  PosixOperatingSystem os;
  // The ASCII quote and four typographic single quotes; each must end the literal early for the
  // script to read as broken.
  for (const char* quote : {"'", "\u2018", "\u2019", "\u201A", "\u201B"}) {
    // The hang-up script as it would read if a quote in the name were not doubled.
    const std::string name = std::string("x") + quote + "; Remove-Item -Recurse ~; " + quote;
    const auto result =
        commands::run_powershell(os, "& rasdial.exe '" + name + "' /disconnect | Out-String");
    ASSERT_FALSE(result.ok()) << quote;
    EXPECT_NE(result.failure().text.find("is not recognized as the name of a cmdlet"),
              std::string::npos)
        << result.failure().text;
    EXPECT_NE(result.failure().text.find("CommandNotFoundException"), std::string::npos);
    // Quoted properly, the same name is one harmless literal.
    EXPECT_TRUE(commands::run_powershell(os, "& rasdial.exe " + commands::powershell_quote(name) +
                                                 " /disconnect | Out-String")
                    .ok())
        << quote;
  }
  EXPECT_FALSE(std::filesystem::exists(appdata.path() / "Microsoft"))
      << "no refused script may touch the phone book";
}

TEST(PowershellStandin, AcceptsOnlyTheHostsArgumentVector) {
  PosixOperatingSystem os;
  // No arguments, -Command without the leading switches, a window style other than Hidden, and
  // -Command with no script after it.
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"-Command", "Get-VpnConnection"},
      {"-NoLogo", "-NoProfile", "-NonInteractive", "-WindowStyle", "Normal", "-Command", "x"},
      {"-NoLogo", "-NoProfile", "-NonInteractive", "-WindowStyle", "Hidden", "-Command"},
  };
  for (const auto& arguments : refused) {
    const RunOutcome outcome = os.run_hidden("powershell.exe", arguments);
    const auto& result = std::get<ProcessResult>(outcome);
    EXPECT_EQ(result.exit_code, 1u);
    EXPECT_FALSE(result.standard_error.empty());
    EXPECT_TRUE(result.standard_output.empty());
  }
}

}  // namespace
}  // namespace nimo::platform::posix
