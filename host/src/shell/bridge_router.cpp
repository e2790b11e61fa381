#include "shell/bridge_router.h"

#include <memory>

#include "shell/bridge_messages.h"

namespace nimo::shell {

BridgeRouter::BridgeRouter(const access::AccessControl& access, BuiltinServices& services,
                           bridge::CommandHandler handler)
    : access_(access), services_(services), handler_(std::move(handler)) {}

void BridgeRouter::submit(std::string message, std::string page_uri, std::string window_label,
                          Done done) {
  queue_.push_back(
      {std::move(message), std::move(page_uri), std::move(window_label), std::move(done)});
  // A call made while another runs (a nested event loop inside a command) waits its turn.
  if (!running_) drain();
}

void BridgeRouter::drain() {
  running_ = true;
  while (!queue_.empty()) {
    Pending call = std::move(queue_.front());
    queue_.pop_front();
    auto decoded = decode_message(call.message);
    if (!decoded) {
      call.done(encode_reply(bridge::Reply::reject("malformed bridge message")));
      continue;
    }
    const access::CallOrigin origin{is_private_origin(call.page_uri), call.window_label,
                                    call.window_label};
    call.done(encode_reply(route(decoded->name, std::move(decoded->payload), origin)));
  }
  running_ = false;
}

bridge::Reply BridgeRouter::route(const std::string& name, bridge::Payload payload,
                                  const access::CallOrigin& origin) {
  if (auto refusal = access_.check(name, origin)) return bridge::Reply::reject(*refusal);
  const bridge::Reply not_found = bridge::Reply::reject("Command " + name + " not found");
  if (name.starts_with("plugin:")) return services_.call(name, payload).value_or(not_found);
  if (!handler_) return not_found;

  auto answer = std::make_shared<std::optional<bridge::Reply>>();
  bridge::CommandCall call{name, std::move(payload), [answer](bridge::Reply reply) {
                             if (!answer->has_value()) *answer = std::move(reply);
                           }};
  bool owned = false;
  try {
    owned = handler_(call);
  } catch (const std::exception& error) {
    return bridge::Reply::reject("Command " + name + " failed: " + error.what());
  } catch (...) {
    return bridge::Reply::reject("Command " + name + " failed");
  }
  if (!owned) return not_found;
  // The handler promises one answer before it returns; a handler that broke that promise must
  // not leave the page's promise pending for ever.
  return answer->value_or(bridge::Reply::reject("Command " + name + " gave no answer"));
}

}  // namespace nimo::shell
