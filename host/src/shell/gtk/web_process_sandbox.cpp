#include "shell/gtk/web_process_sandbox.h"

#include <cstdio>
#include <string>

namespace nimo::shell::gtk {
namespace {

// Why the sandbox can't run here, or empty when it can: a trial run of bubblewrap with the
// namespaces WebKit asks for.
std::string sandbox_unavailable() {
  gchar* bwrap = g_find_program_in_path("bwrap");
  if (bwrap == nullptr) return "bubblewrap (bwrap) is not installed";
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
  gint status = 0;
  GError* error = nullptr;
  const gboolean ran = g_spawn_sync(
      nullptr, const_cast<gchar**>(argv), nullptr,
      static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
      nullptr, nullptr, nullptr, &status, &error);
  g_free(bwrap);
  if (!ran) {
    std::string why = std::string("bubblewrap could not be started: ") + error->message;
    g_error_free(error);
    return why;
  }
  if (!g_spawn_check_wait_status(status, nullptr)) {
    return "bubblewrap could not create user namespaces on this machine";
  }
  return {};
}

}  // namespace

void enable_web_process_sandbox(WebKitWebContext* context) {
  if (const std::string why = sandbox_unavailable(); !why.empty()) {
    std::fprintf(stderr, "web process sandbox off: %s\n", why.c_str());
    return;
  }
  webkit_web_context_set_sandbox_enabled(context, TRUE);
}

}  // namespace nimo::shell::gtk
