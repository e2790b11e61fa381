/*
 * Checks that replacing a stored secret stores the new item before it searches for and removes the
 * stale one. This holds both for the remembered sign-in behind the bridge commands and for the
 * credentials of a phone book entry. Each row of the fault table wraps an in-memory item store in
 * FaultySecretItems, saves an earlier value, arms one failure, saves a later value and heals the
 * wrapper. It then checks what the save reported, which call came first, what loads back and how
 * many items are left.
 */
#include <gtest/gtest.h>

#include "bridge_call.h"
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

using nlohmann::json;
using testing::bridge_call;
using testing::FaultySecretItems;
using testing::MemorySecretItems;

// The two sign-ins each case saves in turn: later replaces earlier, and every case ends by saving
// earlier again to show the store recovers.
const json earlier = {{"username", "earlier@nimo.test"}, {"password", "earlier-pw"}};
const json later = {{"username", "later@nimo.test"}, {"password", "later-pw"}};

// One row of the fault table: the three flags are copied into the wrapper's fail_store,
// fail_search and fail_remove before the replacing save.
struct Fault {
  const char* what;
  bool store;
  bool search;
  bool remove;
  bool saved;          // what the save reports
  const json* loaded;  // what loads back afterwards
  std::size_t items;   // items left for the target
};

// A save whose store fails keeps the earlier entry as it was; one whose clean-up fails keeps
// the new entry, which wins over the stale one until the next save removes it.
const std::vector<Fault> faults = {
    {"nothing fails", false, false, false, true, &later, 1},
    {"the store fails", true, false, false, false, &earlier, 1},
    {"the search for stale items fails", false, true, false, true, &later, 2},
    {"removing the stale item fails", false, false, true, true, &later, 2},
};

TEST(SavingTheSignIn, StoresTheNewEntryBeforeRemovingTheOldOne) {
  for (const Fault& fault : faults) {
    MemorySecretItems logins;
    MemorySecretItems phonebook;
    FaultySecretItems faulty(logins);
    PosixOperatingSystem os(faulty, phonebook);
    commands::ActiveProfile active;
    ASSERT_TRUE(bridge_call(os, active, "save_login_credentials", earlier).resolved);
    // Only the replacing save's calls are kept, so the first save's own store cannot pass for the
    // first step of the second.
    faulty.calls.clear();

    faulty.fail_store = fault.store;
    faulty.fail_search = fault.search;
    faulty.fail_remove = fault.remove;
    const auto saved = bridge_call(os, active, "save_login_credentials", later);
    // Healed before anything is read back, so the checks below see the real contents and not a
    // failure armed for the save.
    faulty.heal();
    EXPECT_EQ(saved.resolved, fault.saved) << fault.what;
    // A rejected save carries the user-facing message, and a resolved one carries null.
    EXPECT_EQ(saved.value,
              fault.saved ? json(nullptr) : json("Windows could not save the login credentials."))
        << fault.what;
    ASSERT_FALSE(faulty.calls.empty());
    EXPECT_EQ(faulty.calls.front(), "store") << fault.what << ": nothing goes before the store";

    EXPECT_EQ(bridge_call(os, active, "load_login_credentials").value, *fault.loaded) << fault.what;
    // Two items mean the new entry was stored but the stale one was not found or not removed. For
    // example, the search fault leaves later-pw beside earlier-pw, yet later loads.
    EXPECT_EQ(logins.items.size(), fault.items) << fault.what;

    // The next save that goes through leaves one item again.
    ASSERT_TRUE(bridge_call(os, active, "save_login_credentials", earlier).resolved);
    EXPECT_EQ(logins.items.size(), 1u) << fault.what;
    EXPECT_EQ(bridge_call(os, active, "load_login_credentials").value, earlier) << fault.what;
  }
}

// A failed removal leaves two items under the target, and clearing must delete both, not only the
// one that loads.
TEST(SavingTheSignIn, ClearingRemovesEveryItemOfTheTarget) {
  MemorySecretItems logins;
  MemorySecretItems phonebook;
  FaultySecretItems faulty(logins);
  PosixOperatingSystem os(faulty, phonebook);
  commands::ActiveProfile active;
  ASSERT_TRUE(bridge_call(os, active, "save_login_credentials", earlier).resolved);
  faulty.fail_remove = true;
  ASSERT_TRUE(bridge_call(os, active, "save_login_credentials", later).resolved);
  faulty.heal();
  ASSERT_EQ(logins.items.size(), 2u);
  EXPECT_EQ(bridge_call(os, active, "clear_login_credentials").value, json(nullptr));
  EXPECT_TRUE(logins.items.empty());
  EXPECT_EQ(bridge_call(os, active, "load_login_credentials").value, json(nullptr));
}

// The same fault table applied to set_phonebook_credentials, whose status is 0 when saved and
// error_access_denied when the store fails.
TEST(StoringPhonebookCredentials, StoresTheNewOnesBeforeRemovingTheOldOnes) {
  testing::TemporaryFolder folder;
  const auto file = folder.path() / "rasphone.pbk";
  PhonebookFile book;
  book.add("Nimo").set("PhoneNumber", "de1.vpn.nimo.test");
  ASSERT_TRUE(book.save(file));
  const std::u16string path = terminated(file.string());
  // The secret is found by this key, derived from the file path, together with the entry name.
  const std::string key = phonebook_key(file.string());

  for (const Fault& fault : faults) {
    MemorySecretItems items;
    FaultySecretItems faulty(items);
    ASSERT_EQ(set_phonebook_credentials(faulty, path, terminated("Nimo"),
                                        record_for("earlier@nimo.test", "earlier-pw")),
              0u);
    faulty.calls.clear();
    faulty.fail_store = fault.store;
    faulty.fail_search = fault.search;
    faulty.fail_remove = fault.remove;
    const std::uint32_t result = set_phonebook_credentials(
        faulty, path, terminated("Nimo"), record_for("later@nimo.test", "later-pw"));
    faulty.heal();
    EXPECT_EQ(result, fault.saved ? 0u : error_access_denied) << fault.what;
    EXPECT_EQ(faulty.calls.front(), "store") << fault.what;
    // Looked up in the unwrapped store, so the result does not depend on the healed wrapper.
    const auto secret = lookup_phonebook_secret(items, key, "Nimo");
    ASSERT_TRUE(secret) << fault.what;
    EXPECT_EQ(secret->user_name, (*fault.loaded)["username"]) << fault.what;
    EXPECT_EQ(secret->password, (*fault.loaded)["password"]) << fault.what;
    EXPECT_EQ(items.items.size(), fault.items) << fault.what;
  }
}

}  // namespace
}  // namespace nimo::platform::posix
