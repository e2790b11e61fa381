#include <gtest/gtest.h>

#include "commands/powershell.h"
#include "platform/windows/windows_operating_system.h"
#include "test_programs.h"

namespace nimo::commands {
namespace {

using platform::windows::WindowsOperatingSystem;

// The runner's outcomes with the stand-in powershell.exe that sits beside this test program.
TEST(RunnerOnWindows, TurnsEachOutcomeOfTheChildIntoOutputOrErrorText) {
  const struct {
    std::string script;
    bool ok;
    std::string text;
  } cases[] = {
      {"out=\\r\\n Connected \\xc2\\xa0\\t\\r\\n|err=ignored warning", true, "Connected"},
      {"", true, ""},
      {"out=\\xffok", true, "\xef\xbf\xbdok"},
      {"out=printed first|err=\\r\\nAdd-VpnConnection : Access is denied.\\r\\n|exit=1", false,
       "Add-VpnConnection : Access is denied."},
      {"out=no error text|exit=2", false, "Windows rejected the VPN command."},
      {"err= \\r\\n\\t|exit=3", false, "Windows rejected the VPN command."},
      {std::string("out=x\0y", 7), false,
       "Windows VPN command could not start: nul byte found in provided data"},
  };
  WindowsOperatingSystem os;
  for (const auto& c : cases) {
    const auto result = run_powershell(os, c.script);
    ASSERT_EQ(result.ok(), c.ok) << c.script;
    EXPECT_EQ(c.ok ? result.value() : result.failure().text, c.text) << c.script;
  }
}

TEST(RunnerOnWindows, CollectsOutputFarBeyondThePipeBuffersOfBothStreams) {
  WindowsOperatingSystem os;
  const auto result = run_powershell(os, "flood=2000000");
  ASSERT_TRUE(result.ok()) << result.failure().text;
  EXPECT_EQ(result.value(), std::string(2000000, 'o'));
}

// Without a powershell.exe in the probe's folder, the system folders or PATH, nothing runs.
TEST(RunnerOnWindows, ReportsAMissingPowerShell) {
  const auto original_path = platform::windows::testing::environment(L"PATH");
  platform::windows::testing::set_environment(
      L"PATH", (platform::windows::testing::own_folder() / "runner-probe").wstring());
  WindowsOperatingSystem os;
  const auto outcome = os.run_hidden("nimo-runner-probe.exe", {});
  platform::windows::testing::set_environment(L"PATH", original_path);
  EXPECT_EQ(platform::windows::testing::finished(outcome).standard_output,
            "failed: Windows VPN command could not start: program not found");
}

}  // namespace
}  // namespace nimo::commands
