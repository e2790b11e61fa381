#pragma once

#include <webkit2/webkit2.h>

namespace nimo::shell::gtk {

// Confines the web processes of `context` with WebKitGTK's sandbox (bubblewrap and user
// namespaces) where this machine can run it; where it can't (no bubblewrap, user namespaces
// refused, as in some containers), the web process would not start at all, so the page runs
// unconfined and one line on standard error says why. Must come before the first web view.
void enable_web_process_sandbox(WebKitWebContext* context);

}  // namespace nimo::shell::gtk
