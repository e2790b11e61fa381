#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/windows/windows_operating_system.h"
#include "test_programs.h"

namespace nimo::platform::windows {
namespace {

using testing::finished;
using testing::powershell_arguments;

// Each call uses a new WindowsOperatingSystem and wraps the script with powershell_arguments.
RunOutcome run_standin(const std::string& script) {
  WindowsOperatingSystem system;
  return system.run_hidden("powershell.exe", powershell_arguments(script));
}

TEST(WindowsHiddenProcess, HandsBackExitCodeAndBothStreamsByteForByte) {
  // Output is handed back undecoded: bytes such as \xff\xfe that are not valid UTF-8 return as
  // they are, and exit=-1 arrives as the unsigned code 0xFFFFFFFF. Escapes such as \\r\\n in a
  // script come out as real CR LF.
  const struct {
    std::string script;
    std::uint32_t exit_code;
    std::string standard_output, standard_error;
  } cases[] = {
      {"out=Connected\\r\\n|err=a warning", 0, "Connected\r\n", "a warning"},
      {"", 0, "", ""},
      {"out=lost output|err=Add-VpnConnection : denied\\r\\n|exit=1", 1, "lost output",
       "Add-VpnConnection : denied\r\n"},
      {"exit=7", 7, "", ""},
      {"out=\\xff\\xfe legacy \\xe9|exit=0", 0, "\xff\xfe legacy \xe9", ""},
      {"out=\xc3\xbc \xf0\x9f\x98\x80", 0, "\xc3\xbc \xf0\x9f\x98\x80", ""},
      {"exit=-1", 0xFFFFFFFFu, "", ""},
  };
  for (const auto& c : cases) {
    const auto result = finished(run_standin(c.script));
    EXPECT_EQ(result.exit_code, c.exit_code) << c.script;
    EXPECT_EQ(result.standard_output, c.standard_output) << c.script;
    EXPECT_EQ(result.standard_error, c.standard_error) << c.script;
  }
}

TEST(WindowsHiddenProcess, ChildReadsTheNullDeviceAsItsInput) {
  // The stdin step reports how many bytes the child read; the null device yields none.
  EXPECT_EQ(finished(run_standin("stdin")).standard_output, "stdin bytes: 0");
}

TEST(WindowsHiddenProcess, DrainsBothPipesAtOnceWhenEachHoldsFarMoreThanItsBuffer) {
  // 3 MiB on each stream is far beyond a pipe's buffer; reading one pipe to its end before the
  // other would leave the child blocked writing to the full one and never exiting.
  constexpr std::size_t size = 3 * 1024 * 1024;
  const auto result = finished(run_standin("flood=" + std::to_string(size)));
  EXPECT_EQ(result.exit_code, 0u);
  EXPECT_EQ(result.standard_output, std::string(size, 'o'));
  EXPECT_EQ(result.standard_error, std::string(size, 'e'));
}

TEST(WindowsHiddenProcess, RefusesNulBeforeLookingAnythingUp) {
  WindowsOperatingSystem system;
  // The nul sits in an argument, in the only argument of a program that does not exist, and at the
  // end of the program name; all must report nul_in_argument, so that check comes before any
  // lookup.
  const struct {
    std::string program;
    std::vector<std::string> arguments;
  } cases[] = {
      {"powershell.exe", powershell_arguments(std::string("out=x\0y", 7))},
      {"nimo-no-such-program.exe", {std::string("\0", 1)}},
      {std::string("powershell.exe\0", 15), {}},
  };
  for (const auto& c : cases) {
    const auto outcome = system.run_hidden(c.program, c.arguments);
    ASSERT_TRUE(std::holds_alternative<RunFailure>(outcome));
    EXPECT_EQ(std::get<RunFailure>(outcome).kind, RunFailure::Kind::nul_in_argument);
  }
}

TEST(WindowsHiddenProcess, ReportsAProgramThatNoFolderHolds) {
  WindowsOperatingSystem system;
  // An empty program name is also reported as not found.
  for (const std::string program : {"nimo-no-such-program.exe", "nimo-no-such-program", ""}) {
    const auto outcome = system.run_hidden(program, {});
    ASSERT_TRUE(std::holds_alternative<RunFailure>(outcome)) << program;
    EXPECT_EQ(std::get<RunFailure>(outcome).kind, RunFailure::Kind::program_not_found) << program;
  }
}

// Copies of the argument echo program in a folder of their own show where the lookup goes.
class WindowsProgramLookup : public ::testing::Test {
 protected:
  // One copy has a name found nowhere else; the other shares the name of the echo beside the test
  // program, to show which folder wins.
  void SetUp() override {
    folder_ = testing::fresh_folder("lookup");
    original_folder_ = std::filesystem::current_path();
    original_path_ = testing::environment(L"PATH");
    const auto echo = testing::own_folder() / "nimo-argv-echo.exe";
    std::filesystem::copy_file(echo, folder_ / "nimo-elsewhere-echo.exe");
    std::filesystem::copy_file(echo, folder_ / "nimo-argv-echo.exe");
  }
  void TearDown() override {
    std::filesystem::current_path(original_folder_);
    testing::set_environment(L"PATH", original_path_);
    std::filesystem::remove_all(folder_);
  }

  // The folder of the program that ran, as the program itself saw it.
  static std::filesystem::path folder_of_run(const RunOutcome& outcome) {
    // Output that is not JSON gives an empty path, which cannot match the expected folder.
    const auto report = nlohmann::json::parse(finished(outcome).standard_output, nullptr, false);
    if (!report.is_object()) return {};
    // The report holds UTF-8, so the path is built from a u8string to keep non-ASCII folder names
    // intact.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(
                                     report["self"].get<std::string>().c_str())))
        .parent_path();
  }

  std::filesystem::path folder_, original_folder_;
  std::optional<std::wstring> original_path_;
};

TEST_F(WindowsProgramLookup, NeverLooksInTheCurrentFolderNotEvenThroughRelativePathEntries) {
  std::filesystem::create_directories(folder_ / "sub");
  std::filesystem::copy_file(folder_ / "nimo-elsewhere-echo.exe",
                             folder_ / "sub" / "nimo-sub-echo.exe");
  std::filesystem::current_path(folder_);
  WindowsOperatingSystem system;
  // The current folder holds the copies and sub holds a third; the entries ".", ".\\" and "sub"
  // would reach them if relative PATH entries were resolved against the current folder, yet every
  // run must find nothing.
  const struct {
    std::wstring path_prefix;
    std::string program;
  } cases[] = {
      {L"", "nimo-elsewhere-echo.exe"},
      {L".;", "nimo-elsewhere-echo.exe"},
      {L".\\;", "nimo-elsewhere-echo"},
      {L"sub;", "nimo-sub-echo.exe"},
  };
  for (const auto& c : cases) {
    testing::set_environment(L"PATH", c.path_prefix + original_path_.value_or(L""));
    const auto outcome = system.run_hidden(c.program, {});
    ASSERT_TRUE(std::holds_alternative<RunFailure>(outcome)) << c.program;
    EXPECT_EQ(std::get<RunFailure>(outcome).kind, RunFailure::Kind::program_not_found);
  }
}

TEST_F(WindowsProgramLookup, FindsProgramsInPathFoldersWithOrWithoutTheExtension) {
  // The missing first folder must be skipped, and the quoted entry must have its quotes stripped
  // before it is searched.
  testing::set_environment(L"PATH", L"C:\\nimo-missing-folder;\"" + folder_.wstring() + L"\";" +
                                        original_path_.value_or(L""));
  WindowsOperatingSystem system;
  for (const std::string program : {"nimo-elsewhere-echo.exe", "nimo-elsewhere-echo"}) {
    EXPECT_TRUE(std::filesystem::equivalent(folder_of_run(system.run_hidden(program, {})), folder_))
        << program;
  }
}

TEST_F(WindowsProgramLookup, PrefersTheHostsOwnFolderToPath) {
  // The fresh folder holds a nimo-argv-echo.exe at the front of PATH, yet the copy beside the test
  // program must be the one that runs.
  testing::set_environment(L"PATH", folder_.wstring() + L";" + original_path_.value_or(L""));
  WindowsOperatingSystem system;
  EXPECT_TRUE(std::filesystem::equivalent(
      folder_of_run(system.run_hidden("nimo-argv-echo.exe", {})), testing::own_folder()));
}

}  // namespace
}  // namespace nimo::platform::windows
