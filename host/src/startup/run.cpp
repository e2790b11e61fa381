/*
 * Drives start-up in three steps, and any failure in them ends the process with kStartupFailure.
 * First the AppContext is built on its own thread with an 8 MiB stack, then the host is built from
 * the builder and that context, then the event loop runs. The context thread reports its own
 * errors under the name create-context, and the main thread reports thread, build and window
 * failures under main.
 */
#include "startup/run.h"

#include <iostream>
#include <optional>

#include "app_context/app_context.h"
#include "app_context/fatal_error.h"
#include "shell/context_thread.h"
#include "shell/host_application.h"
#include "startup/fatal_report.h"

namespace nimo::startup {
namespace {

constexpr std::size_t kContextStack = 8 * 1024 * 1024;
constexpr const char* kMainThread = "main";
constexpr const char* kContextThread = "create-context";

// The setup hook of this application has nothing to do.
std::optional<std::string> setup_hook() { return std::nullopt; }

// Runs on the context thread: builds the context, or reports the fatal error that ended it.
std::optional<AppContext> build_on_context_thread(const assets::AssetTable& assets) {
  // Exceptions are caught here so none leaves the thread. A FatalError carries its own source
  // position; any other exception is reported at this line, through the default argument.
  try {
    return create_app_context(assets);
  } catch (const FatalError& error) {
    report_fatal_error(std::cerr, kContextThread, error.what(), error.where());
  } catch (const std::exception& error) {
    report_fatal_error(std::cerr, kContextThread, error.what());
  }
  return std::nullopt;
}

}  // namespace

int run(RunOptions options) {
  shell::HostBuilder builder;
  builder.command_handler = std::move(options.command_handler);
  builder.setup_hook = &setup_hook;
  builder.automation = options.automation;

  std::optional<AppContext> context;
  const auto thread_error = shell::run_on_thread_and_wait(
      kContextThread, kContextStack,
      [&context, &options] { context = build_on_context_thread(options.assets); });
  if (thread_error) {
    report_fatal_error(std::cerr, kMainThread,
                       "unable to create thread with 8MiB stack: " + *thread_error);
    return kStartupFailure;
  }
  // A missing context with no thread error means build_on_context_thread has already reported the
  // cause, so only a summary line is added here.
  if (!context) {
    std::cerr << "the generated application context failed while it was being created\n";
    return kStartupFailure;
  }

  auto built = shell::HostApplication::build(std::move(builder), std::move(*context));
  if (!built.app) {
    report_fatal_error(std::cerr, kMainThread,
                       "error while running the application: " + built.error);
    return kStartupFailure;
  }
  const shell::RunOutcome outcome = built.app->run();
  if (outcome.window_error) {
    report_fatal_error(std::cerr, kMainThread, "Failed to setup app: " + *outcome.window_error);
    return kStartupFailure;
  }
  return outcome.exit_code;
}

}  // namespace nimo::startup
