#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/secret_items.h"

namespace nimo::testing {

using platform::posix::FoundSecretItem;
using platform::posix::SecretAttributes;
using platform::posix::SecretItems;

// One schema's items held in memory, as the Secret Service holds them: a store under the same
// attributes replaces in place, and every write is later than the one before.
class MemorySecretItems final : public SecretItems {
 public:
  struct Item {
    SecretAttributes attributes;
    std::vector<std::uint8_t> secret;
    std::uint64_t modified = 0;
    std::shared_ptr<int> id;
  };

  bool store(const SecretAttributes& attributes, const std::string&,
             const std::vector<std::uint8_t>& secret) override {
    for (Item& item : items) {
      if (item.attributes == attributes) {
        item.secret = secret;
        item.modified = ++clock_;
        return true;
      }
    }
    items.push_back({attributes, secret, ++clock_, std::make_shared<int>(++next_id_)});
    return true;
  }

  std::optional<std::vector<FoundSecretItem>> search(const SecretAttributes& match,
                                                     bool load_secrets) override {
    std::vector<FoundSecretItem> found;
    for (const Item& item : items) {
      bool matches = true;
      for (const auto& [key, value] : match) {
        const auto at = item.attributes.find(key);
        matches = matches && at != item.attributes.end() && at->second == value;
      }
      if (!matches) continue;
      FoundSecretItem hit{item.attributes, std::nullopt, item.modified, item.id};
      if (load_secrets) hit.secret = item.secret;
      found.push_back(std::move(hit));
    }
    return found;
  }

  bool remove(const FoundSecretItem& item) override {
    return std::erase_if(items, [&](const Item& i) { return i.id == item.handle; }) > 0;
  }

  std::vector<Item> items;

 private:
  std::uint64_t clock_ = 1000;
  int next_id_ = 0;
};

// Passes every call on to another store, failing the kinds of call it is told to fail, and
// records the kinds of call in order.
class FaultySecretItems final : public SecretItems {
 public:
  explicit FaultySecretItems(SecretItems& inner) : inner_(inner) {}

  bool store(const SecretAttributes& attributes, const std::string& label,
             const std::vector<std::uint8_t>& secret) override {
    calls.emplace_back("store");
    return !fail_store && inner_.store(attributes, label, secret);
  }
  std::optional<std::vector<FoundSecretItem>> search(const SecretAttributes& match,
                                                     bool load_secrets) override {
    calls.emplace_back("search");
    if (fail_search) return std::nullopt;
    return inner_.search(match, load_secrets);
  }
  bool remove(const FoundSecretItem& item) override {
    calls.emplace_back("remove");
    return !fail_remove && inner_.remove(item);
  }

  void heal() { fail_store = fail_search = fail_remove = false; }

  bool fail_store = false;
  bool fail_search = false;
  bool fail_remove = false;
  std::vector<std::string> calls;

 private:
  SecretItems& inner_;
};

}  // namespace nimo::testing
