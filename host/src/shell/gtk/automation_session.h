#pragma once

#include <webkit2/webkit2.h>

#include <functional>

#include "config/host_config.h"

namespace nimo::shell::gtk {

// The one window as an automation session sees it.
struct AutomatedWindow {
  // The web view of the window "main", opening the window first when the event loop has not got
  // to it yet; nullptr when the window could not be made. The view must have been created
  // controlled by automation.
  std::function<WebKitWebView*()> main_view;
  // Closes the window as the user's close button does.
  std::function<void()> close;
};

// Test builds only: lets WebKitWebDriver drive the program's window through `context`. A
// session that asks for a browsing context gets the window "main"; the program has no second
// window to hand out. When the session closes that browsing context, the window closes and the
// program ends, as it does when the user closes it.
void allow_automation(WebKitWebContext* context, const config::PackageMetadata& package,
                      AutomatedWindow window);

}  // namespace nimo::shell::gtk
