/*
 * Tests copying a credential into a fixed UTF-16 record field, and storing VPN credentials through
 * the fake phone book call, including the order in which failures are reported.
 */
#include "commands/vpn_credentials.h"

#include <gtest/gtest.h>

#include "fake_operating_system.h"

namespace nimo::commands {
namespace {

std::string repeated(std::string_view fragment, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += fragment;
  return text;
}

// A 257-unit field holds 256 UTF-16 units plus a terminating NUL. Characters above the basic plane
// take two units, so 128 of them fit, while a three-byte UTF-8 character takes one. A text that
// does not fit must leave the field unchanged.
TEST(CopyCredentialField, FailsRatherThanTruncates) {
  struct Case {
    const char* what;
    std::string text;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"256 units", std::string(256, 'a'), true},
      {"257 units", std::string(257, 'a'), false},
      {"128 characters above the basic plane", repeated("\U0001F600", 128), true},
      {"129 characters above the basic plane", repeated("\U0001F600", 129), false},
      {"256 three-byte characters", repeated("\u20AC", 256), true},
      {"empty", "", true},
  };
  for (const auto& c : cases) {
    std::array<char16_t, 257> field{};
    field.fill(u'x');
    const Status status = copy_credential_field(c.text, field);
    EXPECT_EQ(!status.has_value(), c.fits) << c.what;
    if (!c.fits) {
      EXPECT_EQ(status->text, "A VPN credential is too long for Windows.") << c.what;
      EXPECT_EQ(field[0], u'x') << c.what << ": the field must stay as it was";
    }
  }
}

TEST(CopyCredentialField, CopiesATextHoldingNulWhole) {
  std::array<char16_t, 257> field{};
  EXPECT_FALSE(copy_credential_field(std::string("ab\0cd", 5), field));
  // The embedded NUL is copied as a unit and followed by the terminating NUL.
  EXPECT_EQ(std::u16string(field.data(), 6), std::u16string(u"ab\0cd\0", 6));
}

TEST(StoreVpnCredentials, ReportsFailuresInOrder) {
  {
    testing::FakeOperatingSystem os;
    os.appdata.reset();
    // The length check comes before the APPDATA lookup, and neither failure reaches the phone
    // book.
    EXPECT_EQ(store_vpn_credentials(os, "P", "u", std::string(257, 'p'))->text,
              "A VPN credential is too long for Windows.");
    EXPECT_EQ(store_vpn_credentials(os, "P", "u", "p")->text, "Windows APPDATA is unavailable.");
    EXPECT_TRUE(os.phonebook_calls.empty());
  }
  {
    testing::FakeOperatingSystem os;
    // The largest 32-bit result is printed as an unsigned decimal.
    os.phonebook_result = 4294967295u;
    EXPECT_EQ(store_vpn_credentials(os, "P", "u", "p")->text,
              "Windows could not store VPN credentials (error 4294967295).");
  }
}

TEST(StoreVpnCredentials, AppendsThePhonebookToAppdataUnchanged) {
  testing::FakeOperatingSystem os;
  os.appdata = "C:\\Roaming\\";
  EXPECT_FALSE(store_vpn_credentials(os, "P", "u", "p"));
  // A trailing backslash in APPDATA is kept, so the joined path has two backslashes.
  std::u16string expected = u"C:\\Roaming\\\\Microsoft\\Network\\Connections\\Pbk\\rasphone.pbk";
  expected.push_back(u'\0');
  EXPECT_EQ(os.phonebook_calls.at(0).phonebook, expected);
}

}  // namespace
}  // namespace nimo::commands
