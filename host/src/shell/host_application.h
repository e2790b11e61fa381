#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_context/app_context.h"
#include "bridge/command_call.h"

namespace nimo::shell {

class HostApplication;

// How start-up configures the host; everything else stays at the host's defaults.
struct HostBuilder {
  bridge::CommandHandler command_handler;
  // Called once on the main thread after the window exists; an error text ends start-up like a
  // window failure.
  std::function<std::optional<std::string>()> setup_hook;
  // Test builds only: let WebKitWebDriver drive the window.
  bool automation = false;
  // Tests and benchmarks only: scripts injected after the context's page scripts.
  std::vector<std::string> extra_page_scripts;
  // Tests only: called on the main thread each time the main page has finished loading.
  std::function<void(HostApplication&)> on_page_loaded;
};

// How the event loop ended.
struct RunOutcome {
  int exit_code = 0;
  std::optional<std::string> window_error;  // the window or its web view could not be made
};

// The desktop host: one window with a web view showing the embedded front end under the
// private origin, the page scripts in every page, and the bridge to the command handler. One
// implementation per window toolkit; nothing of the toolkit shows here.
class HostApplication {
 public:
  struct BuildResult {
    std::unique_ptr<HostApplication> app;
    std::string error;  // why building failed, when `app` is empty
  };
  // Prepares the window system, the private origin, the access control and the page scripts.
  static BuildResult build(HostBuilder builder, AppContext context);

  virtual ~HostApplication() = default;

  // Opens the configured window when the loop starts and runs the loop on the calling thread
  // until the window closes.
  virtual RunOutcome run() = 0;

  // Tests only: runs `body` as the body of an async function in the main page; `done` gets
  // (true, the JSON text of its result) or (false, the error message).
  virtual void evaluate_in_page(const std::string& body,
                                std::function<void(bool, std::string)> done) = 0;
  // Tests only: shows `html` in the main web view as if it had been loaded from `base_uri`.
  virtual void show_foreign_page(const std::string& html, const std::string& base_uri) = 0;
  // Asks the window to close as the user's close button does.
  virtual void close_main_window() = 0;
  virtual std::string main_window_title() const = 0;
};

}  // namespace nimo::shell
