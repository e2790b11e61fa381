/*
 * Runs the sign-in and phone book credential code against the real Secret Service instead of an
 * in-memory store. The default PosixOperatingSystem writes through it, and stored_login_items
 * counts the items under the sign-in's target with secret-tool. The tests round-trip awkward user
 * names and passwords and check that raw blobs keep their bytes. They also replay the
 * store-then-remove order with FaultySecretItems wrapped around the live item store, and check the
 * status numbers set_phonebook_credentials returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "commands/login_credentials.h"
#include "commands/unicode_text.h"
#include "fake_secret_items.h"
#include "platform/posix/phonebook_credentials.h"
#include "platform/posix/phonebook_file.h"
#include "platform/posix/posix_operating_system.h"
#include "platform/posix/secret_store.h"
#include "ras_records.h"
#include "scoped_environment.h"

namespace nimo::platform::posix {
namespace {

using testing::record_for;
using testing::terminated;

// How many items the Secret Service holds for the remembered sign-in, counted by the
// Secret Service's own command-line client.
std::size_t stored_login_items() {
  PosixOperatingSystem os;
  const RunOutcome outcome =
      os.run_hidden("secret-tool", {"search", "--all", "target", "VPN Nimo Windows Login"});
  const auto* result = std::get_if<ProcessResult>(&outcome);
  // A run that yields no ProcessResult counts as no items.
  if (result == nullptr) return 0;
  // Every "[/" in either stream counts as one item; each match moves the search on by one
  // character, so one occurrence is never counted twice.
  std::size_t items = 0;
  for (std::size_t at = 0; (at = result->standard_error.find("[/", at)) != std::string::npos; ++at)
    ++items;
  for (std::size_t at = 0; (at = result->standard_output.find("[/", at)) != std::string::npos; ++at)
    ++items;
  return items;
}

TEST(LoginCredentialsInTheSecretService, RoundTripAnyPasswordAndKeepOneItem) {
  PosixOperatingSystem os;
  // Clearing first keeps the test independent of anything an earlier run left in the service.
  commands::clear_login_credentials(os);
  EXPECT_FALSE(commands::load_login_credentials(os));

  // Plain ASCII; characters outside the basic plane together with a space, the euro sign and a
  // double quote; and long values of 254 and 512 bytes.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"me@nimo.test", "simple"},
      {"\u00FCser@nimo.test", "p\U0001F600\U00010348 \u20AC\""},
      {std::string(254, 'u'), std::string(512, 'p')},
  };
  for (const auto& [user, pass] : pairs) {
    // The save returns an empty optional on success and an error text otherwise.
    ASSERT_FALSE(commands::save_login_credentials(os, user, pass));
    const auto loaded = commands::load_login_credentials(os);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->username, user);
    EXPECT_EQ(loaded->password, pass);
  }
  // Three saves to one target leave a single item, so each save removed the one before it.
  EXPECT_EQ(stored_login_items(), 1u);

  commands::clear_login_credentials(os);
  EXPECT_FALSE(commands::load_login_credentials(os));
  commands::clear_login_credentials(os);  // clearing nothing is fine
}

TEST(LoginCredentialsInTheSecretService, KeepBlobsOfAnyLengthAsBytes) {
  PosixOperatingSystem os;
  const GenericCredential odd{u"VPN Nimo Windows Login", std::nullopt,
                              std::vector<std::uint8_t>{0x61, 0x00, 0x3D, 0xD8, 0xFF}, 2};
  // A blob that is not text: read_credential must give back exactly these bytes and no user name.
  ASSERT_TRUE(os.write_credential(odd));
  const auto read = os.read_credential(u"VPN Nimo Windows Login");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->blob, odd.blob);
  EXPECT_EQ(read->user_name, std::nullopt);
  // load_login_credentials still makes a sign-in from such a blob: the absent user name becomes
  // empty and the password carries a replacement character.
  const auto loaded = commands::load_login_credentials(os);
  EXPECT_EQ(loaded->username, "");
  EXPECT_EQ(loaded->password, "a\uFFFD");
  EXPECT_TRUE(os.delete_credential(u"VPN Nimo Windows Login"));
  // Deleting reports whether an item was there: true the first time, false once the target is
  // empty.
  EXPECT_FALSE(os.delete_credential(u"VPN Nimo Windows Login"));
}

TEST(LoginCredentialsInTheSecretService, AFailedSaveKeepsTheSavedSignIn) {
  // Only the sign-in store is wrapped; the phone book store is passed through as it is.
  testing::FaultySecretItems faulty(generic_credential_items());
  PosixOperatingSystem os(faulty, phonebook_credential_items());
  commands::clear_login_credentials(os);
  ASSERT_FALSE(commands::save_login_credentials(os, "earlier@nimo.test", "earlier-pw"));

  // The store fails, so the save rejects with its message, and the earlier item remains the only
  // one.
  faulty.fail_store = true;
  const auto refused = commands::save_login_credentials(os, "later@nimo.test", "later-pw");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "Windows could not save the login credentials.");
  faulty.heal();
  auto loaded = commands::load_login_credentials(os);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->username, "earlier@nimo.test");
  EXPECT_EQ(loaded->password, "earlier-pw");
  EXPECT_EQ(stored_login_items(), 1u);

  // The service keeps write times in whole seconds; the stale item must be visibly older.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  // Now the store succeeds but removing the stale item fails, so the save reports success while
  // two items sit under the target.
  faulty.fail_remove = true;
  EXPECT_FALSE(commands::save_login_credentials(os, "later@nimo.test", "later-pw"));
  faulty.heal();
  EXPECT_EQ(stored_login_items(), 2u);
  loaded = commands::load_login_credentials(os);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->username, "later@nimo.test") << "the newer item wins over the stale one";
  EXPECT_EQ(loaded->password, "later-pw");

  // A save with nothing failing removes both older items and leaves one.
  ASSERT_FALSE(commands::save_login_credentials(os, "later@nimo.test", "later-pw-2"));
  EXPECT_EQ(stored_login_items(), 1u);
  commands::clear_login_credentials(os);
  EXPECT_EQ(stored_login_items(), 0u);
}

// Calls set_phonebook_credentials without an injected store. It returns 621 while the phone book
// file does not yet exist, 623 for an entry name the book lacks and 632 for a record with the
// wrong dwSize.
TEST(PhonebookCredentials, FollowTheRemoteAccessContract) {
  testing::TemporaryFolder folder;
  // The backslash path must name the same file as the path built below, because the lookups use
  // the key of that path.
  const std::string windows_path = folder.path().string() + "\\Pbk\\rasphone.pbk";
  const auto file = folder.path() / "Pbk" / "rasphone.pbk";
  const RasCredentials record = record_for("me@nimo.test", "p\U0001F600w");

  EXPECT_EQ(set_phonebook_credentials(terminated(windows_path), terminated("Nimo"), record), 621u);
  PhonebookFile book;
  book.add("Nimo").set("PhoneNumber", "de1.vpn.nimo.test");
  ASSERT_TRUE(book.save(file));
  EXPECT_EQ(set_phonebook_credentials(terminated(windows_path), terminated("Other"), record), 623u);
  RasCredentials wrong_size = record;
  wrong_size.dwSize = 1;
  EXPECT_EQ(set_phonebook_credentials(terminated(windows_path), terminated("Nimo"), wrong_size),
            632u);

  // Entry names match without case: "nimo" reaches the entry added as "Nimo", and a lookup by
  // "Nimo" then finds the secret.
  EXPECT_EQ(set_phonebook_credentials(terminated(windows_path), terminated("nimo"), record), 0u);
  auto secret = lookup_phonebook_secret(phonebook_key(file.string()), "Nimo");
  ASSERT_TRUE(secret);
  EXPECT_EQ(secret->user_name, "me@nimo.test");
  EXPECT_EQ(secret->password, "p\U0001F600w");

  EXPECT_EQ(set_phonebook_credentials(terminated(windows_path), terminated("Nimo"),
                                      record_for("second@nimo.test", "two")),
            0u);
  secret = lookup_phonebook_secret(phonebook_key(file.string()), "Nimo");
  EXPECT_EQ(secret->user_name, "second@nimo.test");
  EXPECT_EQ(secret->password, "two");
  EXPECT_EQ(testing::read_bytes(file).find("two"), std::string::npos)
      << "the phone book file holds no password";

  // The live phone book store is wrapped so that its store call fails.
  testing::FaultySecretItems faulty(phonebook_credential_items());
  faulty.fail_store = true;
  EXPECT_EQ(set_phonebook_credentials(faulty, terminated(windows_path), terminated("Nimo"),
                                      record_for("third@nimo.test", "three")),
            error_access_denied);
  secret = lookup_phonebook_secret(phonebook_key(file.string()), "Nimo");
  EXPECT_EQ(secret->user_name, "second@nimo.test") << "a failed store keeps the earlier ones";
  EXPECT_EQ(secret->password, "two");
}

}  // namespace
}  // namespace nimo::platform::posix
