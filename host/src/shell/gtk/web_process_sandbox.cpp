/*
 * Probes whether bubblewrap can run on this machine and turns on WebKitGTK's sandbox only when it
 * can. The constructor starts the probe and does not wait for it. unavailable_reason blocks until
 * the probe ends and reads how it ended, so the probe runs in the background between the
 * construction of SandboxTrial and the call to enable_web_process_sandbox.
 */
#include "shell/gtk/web_process_sandbox.h"

#include <cstdio>

namespace nimo::shell::gtk {

SandboxTrial::SandboxTrial() {
  gchar* bwrap = g_find_program_in_path("bwrap");
  if (bwrap == nullptr) {
    not_started_ = "bubblewrap (bwrap) is not installed";
    return;
  }
  // The probe unshares the namespaces and bind-mounts the root read-only, then runs /bin/true, so
  // its exit status depends only on whether that setup worked.
  const gchar* argv[] = {bwrap,
                         "--unshare-user",
                         "--unshare-pid",
                         "--unshare-ipc",
                         "--unshare-uts",
                         "--ro-bind",
                         "/",
                         "/",
                         "--",
                         "/bin/true",
                         nullptr};
  GError* error = nullptr;
  process_ = g_subprocess_newv(argv,
                               static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE |
                                                             G_SUBPROCESS_FLAGS_STDERR_SILENCE),
                               &error);
  g_free(bwrap);
  // On failure process_ stays null and not_started_ keeps the cause, which unavailable_reason
  // returns at once without waiting.
  if (process_ == nullptr) {
    not_started_ = std::string("bubblewrap could not be started: ") + error->message;
    g_error_free(error);
  }
}

SandboxTrial::~SandboxTrial() {
  if (process_ != nullptr) g_object_unref(process_);
}

std::string SandboxTrial::unavailable_reason() {
  if (process_ == nullptr) return not_started_;
  GError* error = nullptr;
  // Blocks until the probe exits, with no way to cancel; an error while waiting is returned as the
  // reason.
  if (!g_subprocess_wait(process_, nullptr, &error)) {
    std::string why = std::string("bubblewrap could not be waited for: ") + error->message;
    g_error_free(error);
    return why;
  }
  // Only a normal exit with status zero counts as success; any other ending is read as user
  // namespaces being refused.
  if (!g_subprocess_get_successful(process_)) {
    return "bubblewrap could not create user namespaces on this machine";
  }
  return {};
}

void enable_web_process_sandbox(WebKitWebContext* context, SandboxTrial& trial) {
  if (const std::string why = trial.unavailable_reason(); !why.empty()) {
    std::fprintf(stderr, "web process sandbox off: %s\n", why.c_str());
    return;
  }
  webkit_web_context_set_sandbox_enabled(context, TRUE);
}

}  // namespace nimo::shell::gtk
