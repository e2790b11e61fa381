#pragma once

#include <deque>
#include <functional>
#include <string>

#include "access/access_control.h"
#include "bridge/command_call.h"
#include "shell/builtin_services.h"

namespace nimo::shell {

// Carries page calls to the host: the access check first (a refused call never reaches a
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

  // Takes one message of the host API script from a page at `page_uri` in the window
  // `window_label`; `done` receives the reply text exactly once.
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

  const access::AccessControl& access_;
  BuiltinServices& services_;
  bridge::CommandHandler handler_;
  std::deque<Pending> queue_;
  bool running_ = false;
};

}  // namespace nimo::shell
