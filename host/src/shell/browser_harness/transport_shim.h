#pragma once

#include <string>
#include <string_view>

namespace nimo::browser_harness {

// Where the page posts bridge calls and finds the scripts the harness puts into every page.
inline constexpr std::string_view bridge_path = "/__harness/bridge";
inline constexpr std::string_view transport_script_path = "/__harness/transport.js";
// The page scripts of the application context are served as page-script-0.js, -1.js, ...
inline constexpr std::string_view page_script_prefix = "/__harness/page-script-";

// The page script that gives the host API script the channel it has in the window,
// `window.webkit.messageHandlers.<handler>.postMessage(message)` returning a promise of the reply
// text, carried over HTTP to the harness instead of over WebKit's own channel.
std::string transport_shim_script(std::string_view handler);

}  // namespace nimo::browser_harness
