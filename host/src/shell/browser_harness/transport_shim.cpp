/*
 * Builds the JavaScript that the harness puts into each page so the host API script finds
 * window.webkit.messageHandlers.<handler>.postMessage. The script is two fixed halves around the
 * handler name. postMessage sends {handler, message} as JSON to /__harness/bridge and resolves
 * with the reply text, rejecting on a non-OK status. window.webkit is defined frozen, non-writable
 * and non-configurable, so page code cannot swap the channel.
 */
#include "shell/browser_harness/transport_shim.h"

#include <nlohmann/json.hpp>

namespace nimo::browser_harness {

std::string transport_shim_script(std::string_view handler) {
  static constexpr std::string_view head = R"js((function () {
  'use strict';
  var handler = )js";
  static constexpr std::string_view body = R"js(;
  function postMessage(message) {
    return fetch('/__harness/bridge', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ handler: handler, message: message }),
    }).then(function (response) {
      if (!response.ok) throw new Error('bridge transport failed with HTTP ' + response.status);
      return response.text();
    });
  }
  var handlers = {};
  handlers[handler] = Object.freeze({ postMessage: postMessage });
  Object.defineProperty(window, 'webkit', {
    value: Object.freeze({ messageHandlers: Object.freeze(handlers) }),
    configurable: false,
    writable: false,
  });
})();
)js";
  // The handler name goes in as a JSON string literal, which is also a JavaScript one.
  return std::string(head) + nlohmann::json(std::string(handler)).dump() + std::string(body);
}

}  // namespace nimo::browser_harness
