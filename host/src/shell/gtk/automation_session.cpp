#include "shell/gtk/automation_session.h"

#include <string>
#include <utility>

namespace nimo::shell::gtk {
namespace {

struct Automation {
  config::PackageMetadata package;
  AutomatedWindow window;
};

// Set on a session once it has the window, and on the view once its close is answered.
constexpr char kSessionHasWindow[] = "nimo-automation-has-window";
constexpr char kViewClosesWindow[] = "nimo-automation-closes-window";

void on_view_close(WebKitWebView*, gpointer data) {
  static_cast<Automation*>(data)->window.close();
}

// The driver connects while the program starts and may ask for its browsing context before the
// event loop has opened the window, so the window is opened for it here rather than assumed.
WebKitWebView* on_create_web_view(WebKitAutomationSession* session, gpointer data) {
  auto* automation = static_cast<Automation*>(data);
  if (g_object_get_data(G_OBJECT(session), kSessionHasWindow) != nullptr) return nullptr;
  WebKitWebView* view = automation->window.main_view();
  if (view == nullptr || !webkit_web_view_is_controlled_by_automation(view)) return nullptr;
  g_object_set_data(G_OBJECT(session), kSessionHasWindow, GINT_TO_POINTER(1));
  // Ending the session closes its browsing contexts; a window left open would keep the program
  // running after its driver has gone.
  if (g_object_get_data(G_OBJECT(view), kViewClosesWindow) == nullptr) {
    g_object_set_data(G_OBJECT(view), kViewClosesWindow, GINT_TO_POINTER(1));
    g_signal_connect(view, "close", G_CALLBACK(&on_view_close), automation);
  }
  return view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* automation = static_cast<Automation*>(data);
  // The driver matches the session's browser name and version against these.
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, automation->package.display_name.c_str());
  const config::SemanticVersion& version = automation->package.version;
  webkit_application_info_set_version(info, static_cast<guint64>(version.major),
                                      static_cast<guint64>(version.minor),
                                      static_cast<guint64>(version.patch));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&on_create_web_view), automation);
}

}  // namespace

void allow_automation(WebKitWebContext* context, const config::PackageMetadata& package,
                      AutomatedWindow window) {
  auto* automation = new Automation{package, std::move(window)};
  // Owned by the context, which outlives the window and every session.
  g_object_set_data_full(G_OBJECT(context), "nimo-automation", automation,
                         [](gpointer data) { delete static_cast<Automation*>(data); });
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(&on_automation_started), automation);
}

}  // namespace nimo::shell::gtk
