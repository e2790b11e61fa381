/*
 * Serves the harness over HTTP with libsoup. The constructor fixes the injected script paths and
 * registers one handler for every path. handle_request sends POSTs on the bridge path to
 * carry_bridge_post and sends GET or HEAD on any other path to serve_asset. Both reach State
 * through the handler's user_data pointer, which stays valid because the unique_ptr keeps State
 * alive as long as the server. The injected paths are ordered so that the script lookup and the
 * HTML rewrite agree. listen records the origin that each post's Origin header is compared with.
 */
#include "shell/browser_harness/harness_server.h"

#include <libsoup/soup.h>

#include <string_view>
#include <utility>

#include "assets/resolve_asset.h"
#include "shell/browser_harness/bridge_post.h"
#include "shell/browser_harness/page_injection.h"
#include "shell/browser_harness/transport_shim.h"

namespace nimo::browser_harness {

// In injected_paths, entry 0 is the transport shim's path and entry i+1 is the path of page script
// i. origin stays empty until listen succeeds.
struct HarnessServer::State {
  HarnessSetup setup;
  SoupServer* server = nullptr;
  std::string origin;
  std::string transport_script;
  std::vector<std::string> injected_paths;
};

namespace {

void respond(SoupServerMessage* message, unsigned status, std::string_view content_type,
             std::string_view body) {
  soup_server_message_set_status(message, status, nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  // no-store makes the browser fetch every page, script and bridge reply afresh.
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  // SOUP_MEMORY_COPY copies the body, so body may point at a temporary such as the string
  // inject_scripts returns.
  soup_server_message_set_response(message, std::string(content_type).c_str(), SOUP_MEMORY_COPY,
                                   body.data(), body.size());
}

bool is_html(std::string_view content_type) { return content_type.starts_with("text/html"); }

// The scripts the harness adds to every page, by path; nothing for any other path.
std::optional<std::string_view> injected_script(const HarnessServer::State& state,
                                                std::string_view path) {
  // Checked before the asset lookup, so an injected path shadows any asset with the same path.
  if (path == transport_script_path) return state.transport_script;
  for (std::size_t i = 0; i < state.setup.page_scripts.size(); ++i) {
    // i+1 skips entry 0, the transport shim.
    if (path == state.injected_paths[i + 1]) return state.setup.page_scripts[i];
  }
  return std::nullopt;
}

void serve_asset(HarnessServer::State& state, SoupServerMessage* message) {
  const char* path = g_uri_get_path(soup_server_message_get_uri(message));
  const std::string_view request_path = path == nullptr ? "/" : path;
  if (const auto script = injected_script(state, request_path)) {
    respond(message, SOUP_STATUS_OK, "text/javascript; charset=utf-8", *script);
    return;
  }
  auto asset = assets::resolve_asset(state.setup.assets, request_path);
  if (!asset) {
    respond(message, SOUP_STATUS_NOT_FOUND, "text/plain; charset=utf-8", "no such file\n");
    return;
  }
  // The asset's bytes are viewed as chars without a copy; only HTML is rewritten.
  std::string_view bytes(reinterpret_cast<const char*>(asset->bytes.data()), asset->bytes.size());
  if (is_html(asset->content_type)) {
    respond(message, SOUP_STATUS_OK, asset->content_type,
            inject_scripts(bytes, state.injected_paths));
    return;
  }
  respond(message, SOUP_STATUS_OK, asset->content_type, bytes);
}

std::string request_body(SoupServerMessage* message) {
  SoupMessageBody* body = soup_server_message_get_request_body(message);
  // Flattening joins the whole body into one buffer; the string copies it before the unref.
  GBytes* flat = soup_message_body_flatten(body);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(flat, &size));
  std::string text(data == nullptr ? "" : data, size);
  g_bytes_unref(flat);
  return text;
}

void carry_bridge_post(HarnessServer::State& state, SoupServerMessage* message) {
  const std::optional<BridgePost> post = decode_bridge_post(request_body(message));
  // A post naming another handler gets the same 400 as a malformed body.
  if (!post || post->handler != state.setup.message_handler) {
    respond(message, SOUP_STATUS_BAD_REQUEST, "text/plain; charset=utf-8", "not a bridge call\n");
    return;
  }
  // The sender is checked on every call: only pages of the harness's own origin are local.
  const char* origin =
      soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Origin");
  const bool local = origin != nullptr && state.origin == origin;
  respond(message, SOUP_STATUS_OK, "application/json; charset=utf-8",
          state.setup.carry(post->message, local));
}

void handle_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                    gpointer user_data) {
  auto& state = *static_cast<HarnessServer::State*>(user_data);
  const std::string_view method = soup_server_message_get_method(message);
  // The bridge path is matched before the method, so a GET there gets 405 instead of an asset
  // lookup.
  if (path != nullptr && std::string_view(path) == bridge_path) {
    if (method != "POST") {
      respond(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "text/plain; charset=utf-8", "POST only\n");
      return;
    }
    carry_bridge_post(state, message);
    return;
  }
  if (method != "GET" && method != "HEAD") {
    respond(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "text/plain; charset=utf-8", "GET only\n");
    return;
  }
  serve_asset(state, message);
}

}  // namespace

HarnessServer::HarnessServer(HarnessSetup setup) : state_(std::make_unique<State>()) {
  state_->setup = std::move(setup);
  // The shim script is built once, from the handler name the host API script posts to.
  state_->transport_script = transport_shim_script(state_->setup.message_handler);
  state_->injected_paths.emplace_back(transport_script_path);
  for (std::size_t i = 0; i < state_->setup.page_scripts.size(); ++i) {
    state_->injected_paths.push_back(std::string(page_script_prefix) + std::to_string(i) + ".js");
  }
  state_->server = soup_server_new("server-header", "vpn-nimo-browser-harness", nullptr);
  // A null path registers the handler for every path.
  soup_server_add_handler(state_->server, nullptr, handle_request, state_.get(), nullptr);
}

HarnessServer::~HarnessServer() {
  // Disconnecting first stops the server listening, so no request reaches handle_request after
  // State is freed.
  soup_server_disconnect(state_->server);
  g_object_unref(state_->server);
}

HarnessServer::Listening HarnessServer::listen(std::uint16_t port) {
  GError* error = nullptr;
  // Only IPv4 loopback is bound, so the server is reachable from this machine only.
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* address = g_inet_socket_address_new(loopback, port);
  const gboolean listening =
      soup_server_listen(state_->server, address, static_cast<SoupServerListenOptions>(0), &error);
  g_object_unref(address);
  g_object_unref(loopback);
  if (!listening) {
    // The error text is copied into the result before g_clear_error frees it.
    Listening failed{{}, error != nullptr ? error->message : "could not listen"};
    g_clear_error(&error);
    return failed;
  }
  GSList* uris = soup_server_get_uris(state_->server);
  const int bound = uris == nullptr ? 0 : g_uri_get_port(static_cast<GUri*>(uris->data));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  state_->origin = "http://127.0.0.1:" + std::to_string(bound);
  return {state_->origin, {}};
}

}  // namespace nimo::browser_harness
