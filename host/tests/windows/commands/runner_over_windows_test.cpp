#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commands/powershell.h"
#include "platform/windows/system_error_text.h"
#include "platform/windows/windows_operating_system.h"
#include "test_programs.h"

namespace nimo::commands {
namespace {

namespace testing = platform::windows::testing;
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

// Runs a copy of the probe program (under another name, so that the lookup does not find the
// original beside this test first) from a folder of its own, holding `programs` (name and
// content), with PATH naming that folder only: the programs it starts are looked up there, in
// the system folders, and nowhere else.
std::string probe_in_folder_with(const std::string& step,
                                 const std::vector<std::pair<std::string, std::string>>& programs) {
  const auto folder = testing::fresh_folder("probe");
  std::filesystem::copy_file(testing::own_folder() / "nimo-command-probe.exe",
                             folder / "nimo-probe-copy.exe");
  for (const auto& [name, content] : programs) std::ofstream(folder / name) << content;
  const auto original_path = testing::environment(L"PATH");
  testing::set_environment(L"PATH", folder.wstring());
  WindowsOperatingSystem os;
  const auto outcome = os.run_hidden("nimo-probe-copy.exe", {step});
  testing::set_environment(L"PATH", original_path);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return testing::finished(outcome).standard_output;
}

// Wine keeps its stand-in powershell.exe in a folder of PATH, which the probe does not get.
TEST(RunnerOnWindows, ReportsAMissingPowerShell) {
  EXPECT_EQ(probe_in_folder_with("runner", {}),
            "failed: Windows VPN command could not start: program not found");
}

// A powershell.exe that is no program makes process creation fail; the system's own text and
// code reach the sentence.
TEST(RunnerOnWindows, ReportsTheSystemsTextWhenTheProgramCannotStart) {
  const struct {
    std::string step, program, opening;
  } cases[] = {
      {"runner", "powershell.exe", "failed: Windows VPN command could not start: "},
  };
  for (const auto& c : cases) {
    const std::string line = probe_in_folder_with(c.step, {{c.program, "not a program\r\n"}});
    ASSERT_TRUE(line.starts_with(c.opening)) << line;
    const std::string described = line.substr(c.opening.size());
    const auto code_start = described.rfind(" (os error ");
    ASSERT_NE(code_start, std::string::npos) << line;
    ASSERT_TRUE(described.ends_with(")")) << line;
    const auto code = static_cast<std::uint32_t>(
        std::stoul(described.substr(code_start + 11, described.size() - code_start - 12)));
    EXPECT_NE(code, 0u);
    EXPECT_EQ(described.substr(0, code_start),
              platform::windows::describe_system_error(code).message)
        << line;
  }
}

// The link opener's rundll32.exe is the system's: one that is no program, beside the host and on
// its PATH, is never started.
TEST(RunnerOnWindows, TakesRundll32FromTheSystemFolderOnly) {
  EXPECT_EQ(probe_in_folder_with("link", {{"rundll32.exe", "not a program\r\n"}}), "ok");
}

}  // namespace
}  // namespace nimo::commands
