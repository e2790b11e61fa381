#include <libsecret/secret.h>

#include <chrono>
#include <mutex>

#include "platform/posix/secret_items.h"

namespace nimo::platform::posix {
namespace {

// How long one call may wait for the Secret Service. The bridge commands run on the window's
// own thread, so a service that hangs (or an unlock prompt nobody answers) must not hold the
// window longer than this.
constexpr std::chrono::milliseconds patience{5000};
// After the call has been cancelled, how long it may take to come back before it is abandoned.
constexpr std::chrono::milliseconds grace{500};

struct PendingCall {
  GAsyncResult* result = nullptr;
  bool abandoned = false;  // given up on: whoever waited has gone, so the answer goes too
};

void on_ready(GObject*, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<PendingCall*>(data);
  if (pending->abandoned) {
    delete pending;
    return;
  }
  pending->result = G_ASYNC_RESULT(g_object_ref(result));
}

gboolean cancel_call(gpointer cancellable) {
  g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
  return G_SOURCE_REMOVE;
}

gboolean stop_waiting(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

GSource* attach_timer(GMainContext* context, std::chrono::milliseconds after, GSourceFunc function,
                      gpointer data) {
  GSource* timer = g_timeout_source_new(static_cast<guint>(after.count()));
  g_source_set_callback(timer, function, data, nullptr);
  g_source_attach(timer, context);
  return timer;
}

void detach_timer(GSource* timer) {
  g_source_destroy(timer);
  g_source_unref(timer);
}

// The main context on which every Secret Service call of this process is made and answered.
// libsecret keeps its connection objects tied to the context of the first call, so it is one for
// the whole process: what they queue between calls is handled at the next call, and nothing is
// left on a context that no one will run again.
GMainContext* secret_service_context() {
  static GMainContext* const context = g_main_context_new();
  return context;
}

// Runs one asynchronous libsecret call on that context, as libsecret's own blocking calls do,
// but gives up after `patience`: the result, or nothing when the call did not come back in time.
template <typename Start>
GAsyncResult* call_with_patience(Start start) {
  static std::mutex one_call_at_a_time;
  const std::lock_guard lock(one_call_at_a_time);
  GMainContext* context = secret_service_context();
  g_main_context_push_thread_default(context);
  GCancellable* cancellable = g_cancellable_new();
  auto* pending = new PendingCall;
  start(cancellable, on_ready, pending);
  bool given_up = false;
  GSource* cancel_timer = attach_timer(context, patience, cancel_call, cancellable);
  GSource* give_up_timer = attach_timer(context, patience + grace, stop_waiting, &given_up);
  while (pending->result == nullptr && !given_up) g_main_context_iteration(context, TRUE);
  detach_timer(cancel_timer);
  detach_timer(give_up_timer);
  // What the call left queued (the release of its own objects) runs before the return.
  for (int i = 0; i < 100 && g_main_context_pending(context); ++i) {
    g_main_context_iteration(context, FALSE);
  }
  g_main_context_pop_thread_default(context);
  GAsyncResult* result = pending->result;
  if (result != nullptr) {
    delete pending;
  } else {
    pending->abandoned = true;  // the call may still come back during a later one
  }
  g_object_unref(cancellable);
  return result;
}

// Frees the error of a failed call; its text may name the item but never holds the secret.
bool succeeded(bool ok, GError* error) {
  if (error == nullptr) return ok;
  g_error_free(error);
  return false;
}

using Table = std::unique_ptr<GHashTable, decltype(&g_hash_table_unref)>;

Table table_of(const SecretAttributes& attributes) {
  Table table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free), &g_hash_table_unref);
  for (const auto& [key, value] : attributes) {
    g_hash_table_insert(table.get(), g_strdup(key.c_str()), g_strndup(value.data(), value.size()));
  }
  return table;
}

SecretAttributes attributes_of(GHashTable* table) {
  SecretAttributes attributes;
  GHashTableIter iter;
  gpointer key = nullptr;
  gpointer value = nullptr;
  g_hash_table_iter_init(&iter, table);
  while (g_hash_table_iter_next(&iter, &key, &value)) {
    const std::string name(static_cast<const char*>(key));
    if (name != "xdg:schema") attributes.emplace(name, static_cast<const char*>(value));
  }
  return attributes;
}

FoundSecretItem found_item(SecretItem* item) {
  FoundSecretItem found;
  if (GHashTable* table = secret_item_get_attributes(item)) {
    found.attributes = attributes_of(table);
    g_hash_table_unref(table);
  }
  if (SecretValue* value = secret_item_get_secret(item)) {
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    found.secret.emplace(bytes, bytes + length);
    secret_value_unref(value);
  }
  found.modified = secret_item_get_modified(item);
  found.handle = std::shared_ptr<void>(g_object_ref(item), &g_object_unref);
  return found;
}

class SecretServiceItems final : public SecretItems {
 public:
  SecretServiceItems(const SecretSchema* schema, const char* content_type)
      : schema_(schema), content_type_(content_type) {}

  bool store(const SecretAttributes& attributes, const std::string& label,
             const std::vector<std::uint8_t>& secret) override {
    const Table table = table_of(attributes);
    SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(secret.data()),
                                          static_cast<gssize>(secret.size()), content_type_);
    GAsyncResult* result = call_with_patience(
        [&](GCancellable* cancellable, GAsyncReadyCallback ready, gpointer data) {
          secret_service_store(nullptr, schema_, table.get(), SECRET_COLLECTION_DEFAULT,
                               label.c_str(), value, cancellable, ready, data);
        });
    secret_value_unref(value);
    if (result == nullptr) return false;
    GError* error = nullptr;
    const bool ok = secret_service_store_finish(nullptr, result, &error) != FALSE;
    g_object_unref(result);
    return succeeded(ok, error);
  }

  std::optional<std::vector<FoundSecretItem>> search(const SecretAttributes& match,
                                                     bool load_secrets) override {
    const Table table = table_of(match);
    const auto flags = static_cast<SecretSearchFlags>(
        SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK |
        (load_secrets ? SECRET_SEARCH_LOAD_SECRETS : SECRET_SEARCH_NONE));
    GAsyncResult* result = call_with_patience(
        [&](GCancellable* cancellable, GAsyncReadyCallback ready, gpointer data) {
          secret_service_search(nullptr, schema_, table.get(), flags, cancellable, ready, data);
        });
    if (result == nullptr) return std::nullopt;
    GError* error = nullptr;
    GList* items = secret_service_search_finish(nullptr, result, &error);
    g_object_unref(result);
    if (!succeeded(true, error)) {
      g_list_free_full(items, g_object_unref);
      return std::nullopt;
    }
    std::vector<FoundSecretItem> found;
    for (GList* at = items; at != nullptr; at = at->next) {
      found.push_back(found_item(SECRET_ITEM(at->data)));
    }
    g_list_free_full(items, g_object_unref);
    return found;
  }

  bool remove(const FoundSecretItem& item) override {
    if (!item.handle) return false;
    auto* secret_item = static_cast<SecretItem*>(item.handle.get());
    GAsyncResult* result = call_with_patience(
        [&](GCancellable* cancellable, GAsyncReadyCallback ready, gpointer data) {
          secret_item_delete(secret_item, cancellable, ready, data);
        });
    if (result == nullptr) return false;
    GError* error = nullptr;
    const bool ok = secret_item_delete_finish(secret_item, result, &error) != FALSE;
    g_object_unref(result);
    return succeeded(ok, error);
  }

 private:
  const SecretSchema* schema_;
  const char* content_type_;
};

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

}  // namespace

SecretItems& generic_credential_items() {
  static SecretServiceItems items(generic_credential_schema(), "application/octet-stream");
  return items;
}

SecretItems& phonebook_credential_items() {
  static SecretServiceItems items(phonebook_credential_schema(), "text/plain");
  return items;
}

}  // namespace nimo::platform::posix
