#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app_context/app_context.h"
#include "bridge/command_call.h"

namespace nimo::shell {

// What the window service needs of the window it speaks for.
class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual std::string title() const = 0;
  virtual void set_title(const std::string& title) = 0;
};

// The host's own services that the page reaches by "plugin:<service>|<command>" names. Only a
// few are served; calling any other name (once the access check let it through) is answered as
// an unknown command.
class BuiltinServices {
 public:
  BuiltinServices(const AppContext& context, WindowControl* window);

  // The reply for a served name, or nothing when this host does not serve it.
  std::optional<bridge::Reply> call(std::string_view name, const bridge::Payload& payload);

 private:
  const AppContext& context_;
  WindowControl* window_;
};

}  // namespace nimo::shell
