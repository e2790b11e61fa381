#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace nimo::shell::gtk {

// Keeps the window on the private origin. Any frame's navigation to an address outside it, by
// script, link, form, window.open, a dropped link or file, a redirect or history, is ignored,
// and so is any response from outside it; no new window ever opens. Navigation inside the
// origin (hash routes, reload, the page's own restart at "/") goes on as before.
class NavigationPolicy {
 public:
  void attach(WebKitWebView* web_view);

  // Tests only: lets loads of exactly `uri`, a page the host itself shows, through as well.
  void also_allow(std::string uri) { also_allowed_ = std::move(uri); }

 private:
  static gboolean on_decide(WebKitWebView*, WebKitPolicyDecision* decision,
                            WebKitPolicyDecisionType type, gpointer self);
  bool may_load(WebKitURIRequest* request) const;

  std::string also_allowed_;
};

}  // namespace nimo::shell::gtk
