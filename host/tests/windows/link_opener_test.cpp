#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_operating_system.h"
#include "test_programs.h"

namespace nimo::platform::windows {
namespace {

using namespace std::chrono_literals;

// The stand-in rundll32.exe in the system folder records its own path, its entry and the rest of
// its command line, and stays alive until it is released, so a host that waited for it would
// return only after it had ended. Another copy lies beside the test, where a lookup of the
// executable's folder would find it first.
TEST(WindowsLinkOpener, StartsTheSystemHandlerDetachedWithTheLinkAsItStands) {
  const auto folder = testing::fresh_folder("link");
  const auto record = folder / "record.txt";
  testing::set_environment(L"NIMO_LINK_RECORD", record.wstring());
  // Everything that argument quoting would change, and text beyond ASCII.
  const std::string url =
      "mailto:support@example.com?subject=Hello World&body=\"x\" a\\\"b\\\\ c\\ %20^&|<>\t"
      "caf\xc3\xa9 \xf0\x9f\x98\x80 \\";
  ASSERT_TRUE(std::filesystem::exists(testing::own_folder() / "rundll32.exe"));

  WindowsOperatingSystem system;
  const auto error = system.open_with_system_handler(url);
  ASSERT_FALSE(error.has_value()) << error->message;

  ASSERT_TRUE(testing::wait_for_file(folder / "record.txt.started", 20s))
      << "the handler never started";
  EXPECT_FALSE(std::filesystem::exists(folder / "record.txt.exited"))
      << "the opener waited for the handler to end";
  std::ifstream file(record, std::ios::binary);
  std::stringstream lines;
  lines << file.rdbuf();
  const std::string program = narrow_lossy(testing::system_folder() + L"\\rundll32.exe");
  EXPECT_EQ(lines.str(), program + "\nurl.dll,FileProtocolHandler\n" + url + "\n");

  std::ofstream(folder / "record.txt.release").put('x');
  EXPECT_TRUE(testing::wait_for_file(folder / "record.txt.exited", 20s));
  testing::set_environment(L"NIMO_LINK_RECORD", std::nullopt);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// No command line can carry U+0000: the opener refuses such a link before anything starts.
TEST(WindowsLinkOpener, RefusesALinkHoldingNul) {
  const auto folder = testing::fresh_folder("nul-link");
  testing::set_environment(L"NIMO_LINK_RECORD", (folder / "record.txt").wstring());
  WindowsOperatingSystem system;
  const auto error = system.open_with_system_handler(std::string("https://a.example/\0b", 20));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, 87u);  // ERROR_INVALID_PARAMETER
  EXPECT_FALSE(testing::wait_for_file(folder / "record.txt.started", 1s));
  testing::set_environment(L"NIMO_LINK_RECORD", std::nullopt);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace nimo::platform::windows
