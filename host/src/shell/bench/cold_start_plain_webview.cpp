// cold-start-plain-webview [--sandbox] FOLDER: a bare GTK window with a WebKitGTK view that loads
// FOLDER/index.html from disk and quits at DOMContentLoaded; the yardstick for cold-start-host.
// Both print the moment the page's event reached them on the monotonic clock.
// With --sandbox its web process runs in WebKit's bubblewrap sandbox as the host's does, which
// tells the sandbox's share of the host's start from the host's own.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const bool sandbox = argc == 3 && std::string(argv[1]) == "--sandbox";
  if (argc != 2 && !sandbox) {
    std::fprintf(stderr, "usage: cold-start-plain-webview [--sandbox] FOLDER\n");
    return 2;
  }
  // The sandbox and file addresses take absolute paths only.
  gchar* absolute = g_canonicalize_filename(argv[argc - 1], nullptr);
  const std::string folder = absolute;
  g_free(absolute);
  if (!gtk_init_check(nullptr, nullptr)) return 101;
  if (sandbox) {
    webkit_web_context_set_sandbox_enabled(webkit_web_context_get_default(), TRUE);
    webkit_web_context_add_path_to_sandbox(webkit_web_context_get_default(), folder.c_str(), TRUE);
  }
  gchar* uri = g_filename_to_uri((folder + "/index.html").c_str(), nullptr, nullptr);
  if (uri == nullptr) return 2;
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content, "bench");
  g_signal_connect(content, "script-message-received::bench",
                   G_CALLBACK(+[](WebKitUserContentManager*, gpointer, gpointer) {
                     std::printf("dom-content-loaded %lld\n",
                                 static_cast<long long>(g_get_monotonic_time()));
                     std::fflush(stdout);
                     gtk_main_quit();
                   }),
                   nullptr);
  WebKitUserScript* script = webkit_user_script_new(
      "document.addEventListener('DOMContentLoaded', () => "
      "window.webkit.messageHandlers.bench.postMessage(1));",
      WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
      nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
  WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
  webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, TRUE);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
  g_free(uri);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
