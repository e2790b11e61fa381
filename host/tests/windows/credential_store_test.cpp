/*
 * Tests read_credential, write_credential and delete_credential of WindowsOperatingSystem against
 * Wine's Credential Manager. Each test gets its own target name built from its test name, and
 * TearDown deletes that entry. credential builds a GenericCredential for the target with persist
 * 2, and bytes_of lays UTF-16 text out as a blob, low byte first, two bytes per unit.
 */
#include <gtest/gtest.h>

#include "platform/windows/windows_operating_system.h"

namespace nimo::platform::windows {
namespace {

// Wine's own Credential Manager, in the test run's private Wine prefix.
class WindowsCredentialStore : public ::testing::Test {
 protected:
  // The result is ignored, since a test may already have deleted the entry.
  void TearDown() override { system_.delete_credential(target_); }

  // For u"ab" the bytes are 'a', 0, 'b', 0; a surrogate pair gives four bytes, each unit low byte
  // first.
  static std::vector<std::uint8_t> bytes_of(const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
      bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
  }

  GenericCredential credential(std::optional<std::u16string> user_name,
                               std::optional<std::vector<std::uint8_t>> blob) const {
    return GenericCredential{target_, std::move(user_name), std::move(blob), 2};
  }

  WindowsOperatingSystem system_;
  // One entry per test, since the tests run side by side in one Wine prefix.
  const std::u16string target_ = target_of_this_test();

 private:
  static std::u16string target_of_this_test() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Each byte of the test name becomes one UTF-16 unit, which keeps the ASCII names of tests
    // unchanged.
    return u"VPN Nimo test " + std::u16string(name.begin(), name.end());
  }
};

TEST_F(WindowsCredentialStore, ReadsBackWhatWasWrittenByteForByte) {
  const auto blob = bytes_of(u"p\u00e4ss \U0001F510 w\u00f6rd");
  ASSERT_TRUE(system_.write_credential(credential(u"user@example.com", blob)));

  const auto read = system_.read_credential(target_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->target, target_);
  EXPECT_EQ(read->user_name, std::optional<std::u16string>(u"user@example.com"));
  EXPECT_EQ(read->blob, std::optional<std::vector<std::uint8_t>>(blob));
  EXPECT_EQ(read->persist, 2u);
}

TEST_F(WindowsCredentialStore, SecondWriteReplacesTheFirst) {
  ASSERT_TRUE(system_.write_credential(credential(u"first@example.com", bytes_of(u"one"))));
  ASSERT_TRUE(system_.write_credential(credential(u"second@example.com", bytes_of(u"two"))));
  const auto read = system_.read_credential(target_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->user_name, std::optional<std::u16string>(u"second@example.com"));
  EXPECT_EQ(read->blob, std::optional<std::vector<std::uint8_t>>(bytes_of(u"two")));
}

TEST_F(WindowsCredentialStore, DeletedEntryCanNoLongerBeReadOrDeleted) {
  ASSERT_TRUE(system_.write_credential(credential(u"user@example.com", bytes_of(u"secret"))));
  EXPECT_TRUE(system_.delete_credential(target_));
  EXPECT_FALSE(system_.read_credential(target_).has_value());
  // Deleting a target that no longer exists reports false.
  EXPECT_FALSE(system_.delete_credential(target_));
}

TEST_F(WindowsCredentialStore, MissingEntryReadsAsNothing) {
  // The optional converts to bool here, so this checks that no record came back.
  EXPECT_FALSE(system_.read_credential(u"VPN Nimo test credential that was never written"));
}

// Entries that other programs may leave behind.
TEST_F(WindowsCredentialStore, KeepsOddBlobsAndAbsentParts) {
  // Five bytes are not a whole number of UTF-16 units, yet the store must keep all five.
  ASSERT_TRUE(system_.write_credential(credential(u"odd@example.com", {{'a', 0, 'b', 0, 'c'}})));
  auto read = system_.read_credential(target_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->blob, (std::optional<std::vector<std::uint8_t>>({'a', 0, 'b', 0, 'c'})));

  // Each entry is planted afresh: Wine keeps parts that a replacing write leaves out.
  system_.delete_credential(target_);
  ASSERT_TRUE(system_.write_credential(credential(u"noblob@example.com", std::nullopt)));
  read = system_.read_credential(target_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->user_name, std::optional<std::u16string>(u"noblob@example.com"));
  // An absent blob may come back absent or empty, so both are accepted.
  EXPECT_TRUE(!read->blob || read->blob->empty());

  system_.delete_credential(target_);
  ASSERT_TRUE(system_.write_credential(credential(std::nullopt, bytes_of(u"only a password"))));
  read = system_.read_credential(target_);
  ASSERT_TRUE(read.has_value());
  // Likewise an absent user name may come back absent or empty.
  EXPECT_TRUE(!read->user_name || read->user_name->empty());
  EXPECT_EQ(read->blob, std::optional<std::vector<std::uint8_t>>(bytes_of(u"only a password")));
}

}  // namespace
}  // namespace nimo::platform::windows
