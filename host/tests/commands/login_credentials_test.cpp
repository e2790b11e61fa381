/*
 * Tests how login credentials are saved to, read from and cleared in the generic credential store,
 * using the fake operating system's in-memory credential map. Saving returns an error only when it
 * refuses, and it stores the user name and the UTF-16 password as one entry. Loading turns both
 * back into UTF-8 and tolerates entries that other programs wrote.
 */
#include "commands/login_credentials.h"

#include <gtest/gtest.h>

#include "fake_operating_system.h"

namespace nimo::commands {
namespace {

using testing::FakeOperatingSystem;

// Key under which the fake's credential map holds the saved entry.
const std::u16string target(login_credential_target);

TEST(SaveLoginCredentials, WritesOneGenericCredentialWithTheBlobLowByteFirst) {
  FakeOperatingSystem os;
  // The password is stored as UTF-16 code units, each written low byte first: 'a' gives 61 00, and
  // U+1F600 becomes the surrogate pair D83D DE00, written 3D D8 00 DE.
  EXPECT_FALSE(save_login_credentials(os, "me@nimo.test", "a\U0001F600"));
  const auto& stored = os.credentials.at(target);
  EXPECT_EQ(target.size(), 22u);
  EXPECT_EQ(stored.user_name, u"me@nimo.test");
  EXPECT_EQ(stored.blob, (std::vector<std::uint8_t>{0x61, 0, 0x3D, 0xD8, 0x00, 0xDE}));
  EXPECT_EQ(stored.persist, 2u);
  EXPECT_EQ(load_login_credentials(os)->password, "a\U0001F600");
}

TEST(SaveLoginCredentials, RefusesTextsOutsideTheLimitsAndKeepsTheOldEntry) {
  std::string p171;
  for (int i = 0; i < 171; ++i) p171 += "\u20AC";
  // Limits count UTF-8 bytes, 254 for the user name and 512 for the password. The 171 euro signs
  // are only 171 UTF-16 units but 513 UTF-8 bytes, so they are refused like the 513-byte ASCII
  // password.
  const std::vector<std::pair<std::string, std::string>> refused = {{"", "p"},
                                                                    {std::string(255, 'u'), "p"},
                                                                    {"u", ""},
                                                                    {"u", std::string(513, 'p')},
                                                                    {"u", p171}};
  FakeOperatingSystem os;
  ASSERT_FALSE(save_login_credentials(os, "old", "old"));
  for (const auto& [user, pass] : refused) {
    EXPECT_EQ(save_login_credentials(os, user, pass)->text, "Login credentials are invalid.");
  }
  // None of the refused saves may overwrite the entry saved before them.
  EXPECT_EQ(load_login_credentials(os)->username, "old");
  EXPECT_FALSE(save_login_credentials(os, std::string(254, 'u'), std::string(512, 'p')));
  EXPECT_EQ(load_login_credentials(os)->username, std::string(254, 'u'));
}

TEST(SaveLoginCredentials, ReportsARefusedWrite) {
  FakeOperatingSystem os;
  os.refuse_writes = true;
  EXPECT_EQ(save_login_credentials(os, "u", "p")->text,
            "Windows could not save the login credentials.");
}

TEST(LoadLoginCredentials, ReadsEntriesOtherProgramsWrote) {
  struct Case {
    const char* what;
    std::optional<std::u16string> user_name;
    std::optional<std::vector<std::uint8_t>> blob;
    std::string username;
    std::string password;
  };
  // An odd trailing byte is dropped, and a missing blob or user name reads as empty. An unpaired
  // surrogate becomes U+FFFD, and a user name is cut at its first NUL.
  const std::vector<Case> cases = {
      {"odd blob size", u"u", std::vector<std::uint8_t>{0x61, 0, 0x62}, "u", "a"},
      {"no blob", u"u", std::nullopt, "u", ""},
      {"no user name", std::nullopt, std::vector<std::uint8_t>{0x61, 0}, "", "a"},
      {"unpaired surrogate", u"u", std::vector<std::uint8_t>{0x3D, 0xD8, 0x61, 0}, "u", "\uFFFDa"},
      {"user name stops at its NUL", std::u16string(u"ab\0cd", 5), std::nullopt, "ab", ""},
  };
  for (const auto& c : cases) {
    FakeOperatingSystem os;
    // Each case plants its entry straight into a fresh fake's map, as another program might have
    // stored it.
    os.credentials[target] = platform::GenericCredential{target, c.user_name, c.blob, 2};
    const auto loaded = load_login_credentials(os);
    ASSERT_TRUE(loaded) << c.what;
    EXPECT_EQ(loaded->username, c.username) << c.what;
    EXPECT_EQ(loaded->password, c.password) << c.what;
  }
}

TEST(ClearLoginCredentials, LeavesNothingToLoad) {
  FakeOperatingSystem os;
  clear_login_credentials(os);
  EXPECT_FALSE(load_login_credentials(os));
  ASSERT_FALSE(save_login_credentials(os, "u", "p"));
  ASSERT_FALSE(save_login_credentials(os, "u2", "p2"));
  // A second save replaces the first entry rather than adding one.
  EXPECT_EQ(os.credentials.size(), 1u);
  EXPECT_EQ(load_login_credentials(os)->username, "u2");
  clear_login_credentials(os);
  EXPECT_FALSE(load_login_credentials(os));
}

}  // namespace
}  // namespace nimo::commands
