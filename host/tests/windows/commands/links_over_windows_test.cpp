#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "commands/external_links.h"
#include "platform/windows/windows_operating_system.h"
#include "service_profile.h"
#include "test_programs.h"

namespace nimo::commands {
namespace {

namespace testing = platform::windows::testing;
using namespace std::chrono_literals;
using platform::windows::WindowsOperatingSystem;

// With the stand-in rundll32.exe beside the test: a permitted link reaches it as its second
// argument, a refused one starts nothing.
TEST(LinksOnWindows, OpensPermittedLinksAndStartsNothingForOthers) {
  const auto folder = testing::fresh_folder("links");
  testing::set_environment(L"NIMO_LINK_RECORD", (folder / "record.txt").wstring());
  WindowsOperatingSystem os;

  const auto refused = open_external(os, "https://elsewhere.example/");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, "This external address is not allowed.");
  EXPECT_FALSE(std::filesystem::exists(folder / "record.txt"));

  const std::string url = std::string(service_profile::site_url_prefix) + "privacy";
  const auto opened = open_external(os, url);
  EXPECT_FALSE(opened.has_value()) << opened->text;
  ASSERT_TRUE(testing::wait_for_file(folder / "record.txt.started", 20s));
  std::ifstream file(folder / "record.txt", std::ios::binary);
  std::stringstream lines;
  lines << file.rdbuf();
  EXPECT_EQ(lines.str(), "url.dll,FileProtocolHandler\n" + url + "\n");

  std::ofstream(folder / "record.txt.release").put('x');
  EXPECT_TRUE(testing::wait_for_file(folder / "record.txt.exited", 20s));
  testing::set_environment(L"NIMO_LINK_RECORD", std::nullopt);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace nimo::commands
