#include "platform/posix/secret_store.h"

#include <libsecret/secret.h>

#include <cstring>
#include <memory>

namespace nimo::platform::posix {
namespace {

const SecretSchema* generic_credential_schema() {
  static const SecretSchema schema = {"com.vpnnimo.GenericCredential",
                                      SECRET_SCHEMA_NONE,
                                      {{"target", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"user-name", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

const SecretSchema* phonebook_credential_schema() {
  static const SecretSchema schema = {"com.vpnnimo.PhonebookCredential",
                                      SECRET_SCHEMA_NONE,
                                      {{"phonebook", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"entry", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"user-name", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

using Attributes = std::unique_ptr<GHashTable, decltype(&g_hash_table_unref)>;

Attributes new_attributes() {
  return Attributes(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free),
                    &g_hash_table_unref);
}

void put(GHashTable* table, const char* key, const std::string& value) {
  g_hash_table_insert(table, g_strdup(key), g_strndup(value.data(), value.size()));
}

// Frees the error of a failed call; its text may name the item but never holds the secret.
bool succeeded(gboolean ok, GError* error) {
  if (error != nullptr) g_error_free(error);
  return ok != FALSE;
}

bool clear_matching(const SecretSchema* schema, GHashTable* attributes) {
  GError* error = nullptr;
  return succeeded(secret_password_clearv_sync(schema, attributes, nullptr, &error), error);
}

// The first item that matches, with its secret loaded.
struct FoundItem {
  Attributes attributes{nullptr, &g_hash_table_unref};
  std::vector<std::uint8_t> secret;
};

std::optional<FoundItem> search_one(const SecretSchema* schema, GHashTable* attributes) {
  GError* error = nullptr;
  GList* items = secret_password_searchv_sync(
      schema, attributes,
      static_cast<SecretSearchFlags>(SECRET_SEARCH_LOAD_SECRETS | SECRET_SEARCH_UNLOCK), nullptr,
      &error);
  if (error != nullptr) g_error_free(error);
  if (items == nullptr) return std::nullopt;
  std::optional<FoundItem> found;
  auto* retrievable = SECRET_RETRIEVABLE(items->data);
  GError* secret_error = nullptr;
  SecretValue* value = secret_retrievable_retrieve_secret_sync(retrievable, nullptr, &secret_error);
  if (secret_error != nullptr) g_error_free(secret_error);
  if (value != nullptr) {
    found.emplace();
    found->attributes =
        Attributes(secret_retrievable_get_attributes(retrievable), &g_hash_table_unref);
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    found->secret.assign(bytes, bytes + length);
    secret_value_unref(value);
  }
  g_list_free_full(items, g_object_unref);
  return found;
}

std::optional<std::string> attribute(const FoundItem& item, const char* key) {
  if (!item.attributes) return std::nullopt;
  const auto* value = static_cast<const char*>(g_hash_table_lookup(item.attributes.get(), key));
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void erase(std::vector<std::uint8_t>& bytes) {
  volatile std::uint8_t* p = bytes.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
}

}  // namespace

bool store_generic_item(const StoredGenericItem& item) {
  // The user name is an attribute, so a second save with another name would otherwise leave
  // two items for one target.
  Attributes lookup = new_attributes();
  put(lookup.get(), "target", item.target);
  clear_matching(generic_credential_schema(), lookup.get());

  Attributes attributes = new_attributes();
  put(attributes.get(), "target", item.target);
  if (item.user_name) put(attributes.get(), "user-name", *item.user_name);
  SecretValue* value =
      secret_value_new(reinterpret_cast<const gchar*>(item.secret.data()),
                       static_cast<gssize>(item.secret.size()), "application/octet-stream");
  const std::string label = "VPN Nimo credential: " + item.target;
  GError* error = nullptr;
  const gboolean ok = secret_password_storev_binary_sync(
      generic_credential_schema(), attributes.get(), SECRET_COLLECTION_DEFAULT, label.c_str(),
      value, nullptr, &error);
  secret_value_unref(value);
  return succeeded(ok, error);
}

std::optional<StoredGenericItem> lookup_generic_item(const std::string& target) {
  Attributes lookup = new_attributes();
  put(lookup.get(), "target", target);
  std::optional<FoundItem> found = search_one(generic_credential_schema(), lookup.get());
  if (!found) return std::nullopt;
  StoredGenericItem item{target, attribute(*found, "user-name"), found->secret};
  erase(found->secret);
  return item;
}

bool delete_generic_item(const std::string& target) {
  Attributes lookup = new_attributes();
  put(lookup.get(), "target", target);
  return clear_matching(generic_credential_schema(), lookup.get());
}

bool store_phonebook_secret(const std::string& phonebook, const std::string& entry,
                            const PhonebookSecret& secret) {
  Attributes lookup = new_attributes();
  put(lookup.get(), "phonebook", phonebook);
  put(lookup.get(), "entry", entry);
  clear_matching(phonebook_credential_schema(), lookup.get());

  Attributes attributes = new_attributes();
  put(attributes.get(), "phonebook", phonebook);
  put(attributes.get(), "entry", entry);
  put(attributes.get(), "user-name", secret.user_name);
  const std::string label = "VPN Nimo phone book: " + entry;
  GError* error = nullptr;
  const gboolean ok = secret_password_storev_sync(phonebook_credential_schema(), attributes.get(),
                                                  SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                  secret.password.c_str(), nullptr, &error);
  return succeeded(ok, error);
}

std::optional<PhonebookSecret> lookup_phonebook_secret(const std::string& phonebook,
                                                       const std::string& entry) {
  Attributes lookup = new_attributes();
  put(lookup.get(), "phonebook", phonebook);
  put(lookup.get(), "entry", entry);
  std::optional<FoundItem> found = search_one(phonebook_credential_schema(), lookup.get());
  if (!found) return std::nullopt;
  PhonebookSecret secret{attribute(*found, "user-name").value_or(""),
                         std::string(found->secret.begin(), found->secret.end())};
  erase(found->secret);
  return secret;
}

}  // namespace nimo::platform::posix
