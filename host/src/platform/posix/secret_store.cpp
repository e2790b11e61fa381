/*
 * Maps credentials onto the items of a SecretItems store and back: generic credentials keyed by
 * their target, phone-book secrets keyed by phone book and entry, each with the user name as one
 * more attribute. Saves go through `replace`, which stores first and then removes the key's other
 * items. Lookups go through `newest`, which loads every matching secret, keeps the most recently
 * modified readable one and zeroes the rest. Each operation comes in two forms: one over any
 * SecretItems, and one over this process's Secret Service items.
 */
#include "platform/posix/secret_store.h"

namespace nimo::platform::posix {
namespace {

void erase(std::vector<std::uint8_t>& bytes) {
  // Each byte is written through a volatile pointer, so the zeroing is kept even though the vector
  // is not read again.
  volatile std::uint8_t* p = bytes.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
}

void erase(std::optional<std::vector<std::uint8_t>>& bytes) {
  if (bytes) erase(*bytes);
}

void erase(std::vector<FoundSecretItem>& found) {
  for (FoundSecretItem& item : found) erase(item.secret);
}

// Stores the new item, then removes every other item filed under `key`. The user name is an
// attribute, so a save under another name is a second item until the first is removed; deleting
// first would lose the saved entry whenever the store then failed.
bool replace(SecretItems& items, const SecretAttributes& key, const SecretAttributes& attributes,
             const std::string& label, const std::vector<std::uint8_t>& secret) {
  if (!items.store(attributes, label, secret)) return false;
  // The search loads no secrets. The save counts as done even when this search or a removal fails,
  // since the new item is already stored.
  if (auto found = items.search(key, false)) {
    for (const FoundSecretItem& other : *found) {
      // Only items filed under exactly the new attributes are kept, which is the one just stored.
      // Example: an old item {target: T, user-name: a} is removed after a save of {target: T,
      // user-name: b}.
      if (other.attributes != attributes) items.remove(other);
    }
  }
  return true;
}

// The newest readable item filed under `key`, its secret loaded.
std::optional<FoundSecretItem> newest(SecretItems& items, const SecretAttributes& key) {
  std::optional<std::vector<FoundSecretItem>> found = items.search(key, true);
  if (!found) return std::nullopt;
  FoundSecretItem* chosen = nullptr;
  for (FoundSecretItem& item : *found) {
    // Items without a loaded secret are passed over. The comparison is strict, so of two items
    // with the same `modified` the first one found wins.
    if (item.secret && (chosen == nullptr || item.modified > chosen->modified)) chosen = &item;
  }
  // Moved out, so the one copy of the chosen secret is the caller's; the others are wiped.
  std::optional<FoundSecretItem> newest_item;
  // When no item is readable the result is nothing, even if the search found items.
  if (chosen != nullptr) newest_item = std::move(*chosen);
  // Every other item's secret is zeroed before the vector goes out of scope.
  erase(*found);
  return newest_item;
}

// Nothing when the item lacks the attribute.
std::optional<std::string> attribute(const FoundSecretItem& item, const std::string& key) {
  const auto at = item.attributes.find(key);
  if (at == item.attributes.end()) return std::nullopt;
  return at->second;
}

// The key leaves out the user name, so it matches the entry's items under any user name.
SecretAttributes phonebook_key_attributes(const std::string& phonebook, const std::string& entry) {
  return {{"phonebook", phonebook}, {"entry", entry}};
}

}  // namespace

bool store_generic_item(SecretItems& items, const StoredGenericItem& item) {
  SecretAttributes attributes{{"target", item.target}};
  // Without a user name the attributes equal the key, so `replace` removes every item of the
  // target that carries a user name.
  if (item.user_name) attributes.emplace("user-name", *item.user_name);
  return replace(items, {{"target", item.target}}, attributes,
                 "VPN Nimo credential: " + item.target, item.secret);
}

std::optional<StoredGenericItem> lookup_generic_item(SecretItems& items,
                                                     const std::string& target) {
  std::optional<FoundSecretItem> found = newest(items, {{"target", target}});
  if (!found) return std::nullopt;
  // `newest` only picks items with a loaded secret, so `secret` is engaged here.
  return StoredGenericItem{target, attribute(*found, "user-name"), std::move(*found->secret)};
}

bool delete_generic_item(SecretItems& items, const std::string& target) {
  std::optional<std::vector<FoundSecretItem>> found = items.search({{"target", target}}, false);
  if (!found) return false;
  bool removed = false;
  // `remove` is called before the `||`, so every item is still removed after one removal has
  // succeeded. An empty search gives false.
  for (const FoundSecretItem& item : *found) removed = items.remove(item) || removed;
  return removed;
}

bool store_phonebook_secret(SecretItems& items, const std::string& phonebook,
                            const std::string& entry, const PhonebookSecret& secret) {
  SecretAttributes attributes = phonebook_key_attributes(phonebook, entry);
  attributes.emplace("user-name", secret.user_name);
  // SecretItems stores bytes, so the password is copied into a vector, which is zeroed once the
  // save is done.
  std::vector<std::uint8_t> password(secret.password.begin(), secret.password.end());
  const bool stored = replace(items, phonebook_key_attributes(phonebook, entry), attributes,
                              "VPN Nimo phone book: " + entry, password);
  erase(password);
  return stored;
}

std::optional<PhonebookSecret> lookup_phonebook_secret(SecretItems& items,
                                                       const std::string& phonebook,
                                                       const std::string& entry) {
  std::optional<FoundSecretItem> found = newest(items, phonebook_key_attributes(phonebook, entry));
  if (!found) return std::nullopt;
  // A missing user-name attribute gives an empty user name.
  PhonebookSecret secret{attribute(*found, "user-name").value_or(""),
                         std::string(found->secret->begin(), found->secret->end())};
  // The password now lives only in `secret`, so the loaded bytes are zeroed.
  erase(found->secret);
  return secret;
}

// These overloads use the process-wide Secret Service stores.
bool store_generic_item(const StoredGenericItem& item) {
  return store_generic_item(generic_credential_items(), item);
}

std::optional<StoredGenericItem> lookup_generic_item(const std::string& target) {
  return lookup_generic_item(generic_credential_items(), target);
}

bool delete_generic_item(const std::string& target) {
  return delete_generic_item(generic_credential_items(), target);
}

bool store_phonebook_secret(const std::string& phonebook, const std::string& entry,
                            const PhonebookSecret& secret) {
  return store_phonebook_secret(phonebook_credential_items(), phonebook, entry, secret);
}

std::optional<PhonebookSecret> lookup_phonebook_secret(const std::string& phonebook,
                                                       const std::string& entry) {
  return lookup_phonebook_secret(phonebook_credential_items(), phonebook, entry);
}

}  // namespace nimo::platform::posix
