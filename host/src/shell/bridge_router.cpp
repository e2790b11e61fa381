/*
 * Queues each submitted page message and answers them one at a time. answer checks the origin and
 * the sender key, decodes the text and hands the call to route. route applies the access check,
 * then the built-in services for "plugin:" names, then the command handler. The message text and
 * the reply JSON are overwritten once used, and ErasedPayload guards wipe the argument payload on
 * every way out of route. The running_ flag makes a submit that arrives during a drain only
 * enqueue its call, so the outer drain loop reaches it next.
 */
#include "shell/bridge_router.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "commands/secure_erase.h"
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
  // Set before the loop so that a submit reentered from inside a command only queues its call.
  running_ = true;
  while (!queue_.empty()) {
    Pending call = std::move(queue_.front());
    queue_.pop_front();
    std::string reply_text = answer(call);
    // The message may hold a password, so it is wiped before the reply is handed on.
    commands::secure_erase(call.message);
    call.done(std::move(reply_text));
  }
  running_ = false;
}

std::string BridgeRouter::answer(Pending& call) {
  const bool private_page = is_private_origin(call.page_uri);
  // Once a key is required, take both checks the prefix and cuts it off, so decode_message below
  // sees only the JSON.
  if (!private_page || (sender_key_ && !sender_key_->take(call.message))) {
    // A wrong key still leaves the name readable after it.
    const std::string_view text = call.message;
    // Reading from the first brace skips a wrong key in front of the name. When there is no brace,
    // find gives npos, min clamps it to the size and the view is empty, so no name is found. For
    // example, "ab12{\"cmd\":\"x\"}" is peeked from index 4.
    const auto name = peek_command_name(text.substr(std::min(text.find('{'), text.size())));
    return encode_reply(bridge::Reply::reject(name ? access::AccessControl::refusal_text(*name)
                                                   : "Message not allowed by ACL"));
  }
  DecodedMessage decoded = decode_message(call.message);
  if (!decoded.call) return encode_reply(bridge::Reply::reject(decoded.error));
  const access::CallOrigin origin{private_page, call.window_label, call.window_label};
  bridge::Reply reply = route(decoded.call->name, std::move(decoded.call->payload), origin);
  std::string text = encode_reply(reply);
  // The reply JSON may carry a secret, so it is wiped once its encoded copy exists; the owner of
  // done wipes that copy.
  commands::secure_erase(reply.json);
  return text;
}

namespace {

// Erases the referenced payload when the guard leaves scope, so every return below, including
// those from a caught exception, wipes the arguments.
struct ErasedPayload {
  bridge::Payload& payload;
  ~ErasedPayload() { erase_payload(payload); }
};

}  // namespace

bridge::Reply BridgeRouter::route(const std::string& name, bridge::Payload payload,
                                  const access::CallOrigin& origin) {
  const ErasedPayload erase_arguments{payload};
  if (auto refusal = access_.check(name, origin)) return bridge::Reply::reject(*refusal);
  const bridge::Reply not_found = bridge::Reply::reject("Command " + name + " not found");
  if (name.starts_with("plugin:")) return services_.call(name, payload).value_or(not_found);
  if (!handler_) return not_found;

  // The slot is shared so the callback stays valid even if the handler keeps a copy of it past
  // this call. Only the first reply is stored and later ones are dropped.
  auto answer = std::make_shared<std::optional<bridge::Reply>>();
  bridge::CommandCall call{name, std::move(payload), [answer](bridge::Reply reply) {
                             if (!answer->has_value()) *answer = std::move(reply);
                           }};
  // The payload was moved into call, so this second guard wipes the handler's copy; it runs before
  // the guard on the emptied original.
  const ErasedPayload erase_handed_arguments{call.payload};
  bool owned = false;
  try {
    owned = handler_(call);
  } catch (const std::exception& error) {
    return bridge::Reply::reject("Command " + name + " failed: " + error.what());
  } catch (...) {
    return bridge::Reply::reject("Command " + name + " failed");
  }
  // A handler that returns false does not own the name, and any answer it gave is ignored.
  if (!owned) return not_found;
  // The handler promises one answer before it returns; a handler that broke that promise must
  // not leave the page's promise pending for ever.
  return answer->value_or(bridge::Reply::reject("Command " + name + " gave no answer"));
}

}  // namespace nimo::shell
