#include <gtest/gtest.h>

#include "commands/vpn_credentials.h"
#include "platform/windows/windows_operating_system.h"
#include "test_programs.h"

namespace nimo::commands {
namespace {

namespace testing = platform::windows::testing;
using platform::windows::WindowsOperatingSystem;

// Wine's RasSetCredentialsW refuses every call, so a stored credential cannot be shown here; what
// can be shown is that the refusal's code reaches the sentence, and that the checks before the
// call read the real environment.
TEST(VpnCredentialsOnWindows, ReportsTheSystemsCodeAndAMissingApplicationDataFolder) {
  const auto original = testing::environment(L"APPDATA");
  WindowsOperatingSystem os;

  testing::set_environment(L"APPDATA", L"C:\\users\\nimo\\AppData\\Roaming\\");
  platform::RasCredentials probe;
  probe.dwSize = 1068;
  probe.dwMask = 3;
  const auto code = os.set_phonebook_credentials(
      u"C:\\users\\nimo\\AppData\\Roaming\\\\Microsoft\\Network\\Connections\\Pbk\\rasphone.pbk",
      u"vpn1.example.com", probe);
  ASSERT_NE(code, 0u) << "this Wine stores phone-book credentials; test the stored record";
  auto failure = store_vpn_credentials(os, "vpn1.example.com", "user@example.com", "secret");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->text,
            "Windows could not store VPN credentials (error " + std::to_string(code) + ").");

  testing::set_environment(L"APPDATA", std::nullopt);
  failure = store_vpn_credentials(os, "vpn1.example.com", "user@example.com", "secret");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->text, "Windows APPDATA is unavailable.");

  testing::set_environment(L"APPDATA", std::wstring(L"C:\\bad\xD800"));
  failure = store_vpn_credentials(os, "vpn1.example.com", "user@example.com", "secret");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->text, "Windows APPDATA is unavailable.");

  testing::set_environment(L"APPDATA", original);
}

}  // namespace
}  // namespace nimo::commands
