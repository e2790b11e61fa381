#include "shell/gtk/navigation_policy.h"

#include <string_view>

#include "shell/bridge_messages.h"

namespace nimo::shell::gtk {

void NavigationPolicy::attach(WebKitWebView* web_view) {
  // No "create" handler: without one that hands WebKit a web view, no window opens.
  g_signal_connect(web_view, "decide-policy", G_CALLBACK(&NavigationPolicy::on_decide), this);
}

bool NavigationPolicy::may_load(WebKitURIRequest* request) const {
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  const std::string_view address = uri != nullptr ? uri : "";
  return is_private_origin(address) || (!also_allowed_.empty() && address == also_allowed_);
}

gboolean NavigationPolicy::on_decide(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer data) {
  const auto* self = static_cast<const NavigationPolicy*>(data);
  WebKitURIRequest* request = nullptr;
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      // Every frame, the top one included; a redirect asks again with its new address.
      request = webkit_navigation_action_get_request(
          webkit_navigation_policy_decision_get_navigation_action(
              WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
      break;
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      // Checked again at the response, so that nothing from outside the origin is shown,
      // whatever led to it.
      request =
          webkit_response_policy_decision_get_request(WEBKIT_RESPONSE_POLICY_DECISION(decision));
      break;
    default:
      return FALSE;
  }
  if (self->may_load(request)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace nimo::shell::gtk
