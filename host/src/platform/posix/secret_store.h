#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nimo::platform::posix {

// A generic credential as the Secret Service keeps it: one item per target, the blob bytes as
// the secret and the user name as an attribute.
struct StoredGenericItem {
  std::string target;
  std::optional<std::string> user_name;
  std::vector<std::uint8_t> secret;
};

bool store_generic_item(const StoredGenericItem& item);
std::optional<StoredGenericItem> lookup_generic_item(const std::string& target);
// True when an item was removed.
bool delete_generic_item(const std::string& target);

// The credentials of one phone-book entry: one item per phone book and entry, the user name as
// an attribute and the password as the secret.
struct PhonebookSecret {
  std::string user_name;
  std::string password;
};

bool store_phonebook_secret(const std::string& phonebook, const std::string& entry,
                            const PhonebookSecret& secret);
std::optional<PhonebookSecret> lookup_phonebook_secret(const std::string& phonebook,
                                                       const std::string& entry);

}  // namespace nimo::platform::posix
