#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "commands/external_links.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_operating_system.h"
#include "service_profile.h"
#include "test_programs.h"

namespace nimo::commands {
namespace {

namespace testing = platform::windows::testing;
using namespace std::chrono_literals;
using platform::windows::WindowsOperatingSystem;

// Wine now and then loses a new process before it has started: process creation then fails with
// ERROR_INTERNAL_ERROR, which Windows itself does not give for a program it can start. One more
// try keeps that apart from a link the opener turns down or a handler it cannot start at all.
Status open_external_again_if_wine_lost_it(WindowsOperatingSystem& os, const std::string& url) {
  const std::string lost = " (os error " + std::to_string(ERROR_INTERNAL_ERROR) + ")";
  auto status = open_external(os, url);
  if (status.has_value() && status->text.ends_with(lost)) {
    std::cerr << "Wine lost the handler before it started; starting it once more\n";
    status = open_external(os, url);
  }
  return status;
}

// With the stand-in rundll32.exe in the system folder: a permitted link reaches it as the rest of
// its command line after the entry, a refused one starts nothing.
TEST(LinksOnWindows, OpensPermittedLinksAndStartsNothingForOthers) {
  const auto folder = testing::fresh_folder("links");
  WindowsOperatingSystem os;

  testing::set_environment(L"NIMO_LINK_RECORD", (folder / "refused.txt").wstring());
  const auto refused = open_external(os, "https://elsewhere.example/");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, "This external address is not allowed.");
  EXPECT_FALSE(std::filesystem::exists(folder / "refused.txt"));

  // A site page, and the Main card's support mail for an account e-mail holding characters that
  // its encoding leaves as they are.
  const std::vector<std::string> urls = {
      std::string(service_profile::site_url_prefix) + "privacy",
      std::string(service_profile::support_mail_prefix) +
          "?subject=VPN%20Support%20-%202026-12-15T21%3A10%3A57.000Z&body=%0AHello%2C%0A%0A"
          "email%2Fid%3A%20o'brien!~*()%40example.test%0AThank%20you."};
  int number = 0;
  for (const std::string& url : urls) {
    const auto record = folder / ("record" + std::to_string(++number) + ".txt");
    testing::set_environment(L"NIMO_LINK_RECORD", record.wstring());
    const auto opened = open_external_again_if_wine_lost_it(os, url);
    EXPECT_FALSE(opened.has_value()) << opened->text;
    ASSERT_TRUE(testing::wait_for_file(record.string() + ".started", 20s)) << url;
    std::ifstream file(record, std::ios::binary);
    std::stringstream lines;
    lines << file.rdbuf();
    EXPECT_EQ(lines.str(),
              platform::windows::narrow_lossy(testing::system_folder() + L"\\rundll32.exe") +
                  "\nurl.dll,FileProtocolHandler\n" + url + "\n");
    std::ofstream(record.string() + ".release").put('x');
    EXPECT_TRUE(testing::wait_for_file(record.string() + ".exited", 20s));
  }
  testing::set_environment(L"NIMO_LINK_RECORD", std::nullopt);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace nimo::commands
