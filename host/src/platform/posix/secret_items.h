#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimo::platform::posix {

// The attributes an item is filed under, by name; the schema's own name is not among them.
using SecretAttributes = std::map<std::string, std::string>;

// One item as a search finds it.
struct FoundSecretItem {
  SecretAttributes attributes;
  std::optional<std::vector<std::uint8_t>> secret;  // nothing unless loaded and readable
  std::uint64_t modified = 0;    // seconds since the epoch; later writes compare greater
  std::shared_ptr<void> handle;  // the store's own object for the item, for `remove`
};

// The items of one schema in the user's secret store. Every call answers within a bounded time:
// a store that does not answer counts as a failure, never as a wait.
class SecretItems {
 public:
  virtual ~SecretItems() = default;

  // Stores `secret` filed under exactly `attributes`; an item filed under the same attributes is
  // replaced in place. False when the store refused or did not answer.
  virtual bool store(const SecretAttributes& attributes, const std::string& label,
                     const std::vector<std::uint8_t>& secret) = 0;
  // Every item whose attributes include all of `match`; nothing when the store could not be asked.
  virtual std::optional<std::vector<FoundSecretItem>> search(const SecretAttributes& match,
                                                             bool load_secrets) = 0;
  // False when the item is still there, as far as this call knows.
  virtual bool remove(const FoundSecretItem& item) = 0;
};

// The Secret Service's items of the remembered sign-in and of the phone-book credentials.
SecretItems& generic_credential_items();
SecretItems& phonebook_credential_items();

}  // namespace nimo::platform::posix
