#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/secret_items.h"

namespace nimo::platform::posix {

// A generic credential as the Secret Service keeps it: one item per target, the blob bytes as
// the secret and the user name as an attribute.
struct StoredGenericItem {
  std::string target;
  std::optional<std::string> user_name;
  std::vector<std::uint8_t> secret;
};

// Saving replaces: the new item is stored first and only then are the target's other items
// removed, so a failed save leaves the previous entry as it was. When removing fails, the newest
// item is the one a lookup gives back.
bool store_generic_item(SecretItems& items, const StoredGenericItem& item);
std::optional<StoredGenericItem> lookup_generic_item(SecretItems& items, const std::string& target);
// True when an item was removed.
bool delete_generic_item(SecretItems& items, const std::string& target);

// The credentials of one phone-book entry: one item per phone book and entry, the user name as
// an attribute and the password as the secret. Saved and looked up as the generic items are.
struct PhonebookSecret {
  std::string user_name;
  std::string password;
};

bool store_phonebook_secret(SecretItems& items, const std::string& phonebook,
                            const std::string& entry, const PhonebookSecret& secret);
std::optional<PhonebookSecret> lookup_phonebook_secret(SecretItems& items,
                                                       const std::string& phonebook,
                                                       const std::string& entry);

// The same over the user's Secret Service.
bool store_generic_item(const StoredGenericItem& item);
std::optional<StoredGenericItem> lookup_generic_item(const std::string& target);
bool delete_generic_item(const std::string& target);
bool store_phonebook_secret(const std::string& phonebook, const std::string& entry,
                            const PhonebookSecret& secret);
std::optional<PhonebookSecret> lookup_phonebook_secret(const std::string& phonebook,
                                                       const std::string& entry);

}  // namespace nimo::platform::posix
