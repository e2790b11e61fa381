/*
 * Serves the application's private URI scheme from the embedded asset table inside WebKit.
 * register_private_origin installs answer as the scheme handler with the table as user data.
 * Nothing takes ownership of the table, so it must outlive the context. The scheme is also marked
 * secure and CORS-enabled. answer refuses addresses outside the private origin and paths the table
 * cannot resolve; otherwise it streams the bytes with status 200 and the asset's content type.
 */
#include "shell/gtk/private_origin.h"

#include <string>

#include "assets/resolve_asset.h"
#include "shell/bridge_messages.h"

namespace nimo::shell::gtk {
namespace {

// Every refusal is finished as G_IO_ERROR_NOT_FOUND carrying why.
void fail(WebKitURISchemeRequest* request, const char* why) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, why);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void answer(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto& assets = *static_cast<const assets::AssetTable*>(user_data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (uri == nullptr || !is_private_origin(uri)) {
    fail(request, "not an address of the application");
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto resolved = assets::resolve_asset(assets, path != nullptr ? path : "");
  if (!resolved) {
    // Any path that resolve_asset rejects ends here.
    fail(request, "the start page is missing from the embedded front end");
    return;
  }
  // The bytes move to a heap vector owned by the GBytes. The vector is freed when the last
  // reference, the stream's, goes.
  auto* bytes_copy = new std::vector<std::uint8_t>(std::move(resolved->bytes));
  GBytes* bytes = g_bytes_new_with_free_func(
      bytes_copy->data(), bytes_copy->size(),
      [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, bytes_copy);
  const auto size = static_cast<gint64>(g_bytes_get_size(bytes));
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  // The stream holds its own reference to the bytes.
  g_bytes_unref(bytes);

  const std::string content_type(resolved->content_type);
  // The parameters are stripped for the MIME type, so "text/html; charset=utf-8" gives
  // "text/html"; the header keeps the full value.
  const std::string mime = content_type.substr(0, content_type.find(';'));
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_response_set_content_type(response, mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

void register_private_origin(WebKitWebContext* context, const assets::AssetTable& assets) {
  const std::string scheme(kPrivateScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), &answer,
                                         const_cast<assets::AssetTable*>(&assets), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace nimo::shell::gtk
