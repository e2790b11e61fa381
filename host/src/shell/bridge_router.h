#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "access/access_control.h"
#include "bridge/command_call.h"
#include "shell/bridge_sender.h"
#include "shell/builtin_services.h"

namespace nimo::shell {

// Carries page calls to the host: the sender first (a message from a page outside the private
// origin, or without the sender key once one is required, is refused before it is decoded),
// then the access check (a refused call never reaches a
// service or the command handler), then the built-in services for "plugin:" names, then the
// command handler; a name nobody owns is rejected with "Command NAME not found". Calls run one
// at a time in arrival order, each to completion before the next, on the thread that submits
// them (the window's main thread). No window toolkit involved: test servers route through it
// exactly as the window does.
class BridgeRouter {
 public:
  using Done = std::function<void(std::string reply_text)>;

  BridgeRouter(const access::AccessControl& access, BuiltinServices& services,
               bridge::CommandHandler handler);

  // From now on a message counts as the top frame's only when it begins with `key`.
  void require_sender_key(SenderKey key) { sender_key_.emplace(std::move(key)); }

  // Takes one message of the host API script from a page at `page_uri` in the window
  // `window_label`; `done` receives the reply text exactly once. The message, the decoded
  // arguments and the reply text are overwritten before they are released: any may hold a
  // password. `done` owns its text and must do the same.
  void submit(std::string message, std::string page_uri, std::string window_label, Done done);

  // The same for a call already decoded, with the page's origin decided by the caller.
  bridge::Reply route(const std::string& name, bridge::Payload payload,
                      const access::CallOrigin& origin);

 private:
  struct Pending {
    std::string message;
    std::string page_uri;
    std::string window_label;
    Done done;
  };
  void drain();
  std::string answer(Pending& call);

  const access::AccessControl& access_;
  BuiltinServices& services_;
  bridge::CommandHandler handler_;
  std::deque<Pending> queue_;
  std::optional<SenderKey> sender_key_;
  bool running_ = false;
};

}  // namespace nimo::shell
