// memory-floor-webview: the least a WebKitGTK window can cost, as the yardstick for the host's
// memory. A bare 1280x800 window whose view shows a one-line page, drawn with the same
// compositing policy as the host's window, that stays open until it is closed. Started with
// --automation it lets WebKitWebDriver attach to that view, so both programs can be measured
// the same way.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

namespace {

WebKitWebView* g_view = nullptr;

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  g_signal_connect(session, "create-web-view",
                   G_CALLBACK(+[](WebKitAutomationSession*, gpointer) { return g_view; }), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const bool automation = argc == 2 && std::string_view(argv[1]) == "--automation";
  if (argc > 2 || (argc == 2 && !automation)) {
    g_printerr("usage: memory-floor-webview [--automation]\n");
    return 2;
  }
  if (!gtk_init_check(nullptr, nullptr)) return 101;

  WebKitWebContext* context = webkit_web_context_get_default();
  if (automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(&on_automation_started), nullptr);
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                        "is-controlled-by-automation", automation, nullptr));
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(g_view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(g_view));
  webkit_web_view_load_html(g_view, "<!doctype html><p>memory floor</p>", "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
