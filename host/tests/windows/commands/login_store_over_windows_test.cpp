/*
 * Exercises the login credential commands against Wine's Credential Manager through
 * WindowsOperatingSystem. Each test starts and ends with clear_login_credentials, so no entry
 * leaks between tests. plant writes a raw GenericCredential under login_credential_target with
 * persist 2, which lets loading be checked on entries that save_login_credentials itself would not
 * produce.
 */
#include <gtest/gtest.h>

#include "commands/login_credentials.h"
#include "platform/windows/windows_operating_system.h"

namespace nimo::commands {
namespace {

using platform::windows::WindowsOperatingSystem;

// The remembered sign-in in Wine's real Credential Manager. These tests share the one entry, so
// ctest runs them one at a time.
class LoginStoreOnWindows : public ::testing::Test {
 protected:
  void SetUp() override { clear_login_credentials(os_); }
  void TearDown() override { clear_login_credentials(os_); }

  // ASSERT in a void helper ends only the helper on failure; the calling test records the failure
  // and goes on.
  void plant(std::optional<std::u16string> user_name,
             std::optional<std::vector<std::uint8_t>> blob) {
    ASSERT_TRUE(os_.write_credential(platform::GenericCredential{
        std::u16string(login_credential_target), std::move(user_name), std::move(blob), 2}));
  }

  WindowsOperatingSystem os_;
};

TEST_F(LoginStoreOnWindows, SavedSignInLoadsBackUnchangedAndTheLastSaveWins) {
  const std::string password = "p\xc3\xa4ss \xf0\x9f\x94\x90 \xf0\x9f\x98\x80!";
  ASSERT_FALSE(save_login_credentials(os_, "first@example.com", "first password"));
  ASSERT_FALSE(save_login_credentials(os_, "user@example.com", password));

  const auto loaded = load_login_credentials(os_);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->username, "user@example.com");
  EXPECT_EQ(loaded->password, password);

  // Four bytes per character outside the Basic Multilingual Plane: two UTF-16 units each.
  const auto record = os_.read_credential(std::u16string(login_credential_target));
  ASSERT_TRUE(record && record->blob);
  // Eleven UTF-16 units of two bytes each: p, ä, s, s, blank, two for the lock, blank, two for the
  // face and !; the blob holds the password alone, with no terminating nul.
  EXPECT_EQ(record->blob->size(), 2u * 11u);
  EXPECT_EQ(record->persist, 2u);
}

TEST_F(LoginStoreOnWindows, NothingLoadsAfterClearAndClearingTwiceIsHarmless) {
  EXPECT_FALSE(load_login_credentials(os_).has_value());
  ASSERT_FALSE(save_login_credentials(os_, "user@example.com", "secret"));
  clear_login_credentials(os_);
  EXPECT_FALSE(load_login_credentials(os_).has_value());
  clear_login_credentials(os_);
  EXPECT_FALSE(load_login_credentials(os_).has_value());
}

TEST_F(LoginStoreOnWindows, InvalidSignInLeavesTheSavedOneAlone) {
  ASSERT_FALSE(save_login_credentials(os_, "user@example.com", "kept"));
  // An empty user name is refused with an error text, and the earlier password must still load
  // afterwards, so the refusal writes nothing.
  const auto refused = save_login_credentials(os_, "", "other");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, "Login credentials are invalid.");
  const auto loaded = load_login_credentials(os_);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->password, "kept");
}

// Entries that another program may have written.
TEST_F(LoginStoreOnWindows, ReadsEntriesOfOtherProgramsAsFarAsTheyGo) {
  // An odd-length blob loses its last byte 'c', a missing blob loads as an empty password, a
  // missing user name as an empty one, and the unpaired unit 0xD800 (bytes 00 D8, low byte first)
  // becomes U+FFFD, EF BF BD in UTF-8.
  const struct {
    std::optional<std::u16string> user_name;
    std::optional<std::vector<std::uint8_t>> blob;
    std::string username, password;
  } cases[] = {
      {u"odd@example.com", std::vector<std::uint8_t>{'a', 0, 'b', 0, 'c'}, "odd@example.com", "ab"},
      {u"noblob@example.com", std::nullopt, "noblob@example.com", ""},
      {std::nullopt, std::vector<std::uint8_t>{'p', 0, 'w', 0}, "", "pw"},
      {u"half@example.com", std::vector<std::uint8_t>{'a', 0, 0x00, 0xD8, 'b', 0},
       "half@example.com",
       "a\xef\xbf\xbd"
       "b"},
  };
  for (const auto& c : cases) {
    clear_login_credentials(os_);  // Wine keeps parts that a replacing write leaves out
    plant(c.user_name, c.blob);
    const auto loaded = load_login_credentials(os_);
    ASSERT_TRUE(loaded.has_value()) << c.username;
    EXPECT_EQ(loaded->username, c.username);
    EXPECT_EQ(loaded->password, c.password) << c.username;
  }
}

}  // namespace
}  // namespace nimo::commands
