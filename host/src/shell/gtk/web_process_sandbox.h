#pragma once

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <string>

namespace nimo::shell::gtk {

// A trial run of bubblewrap with the namespaces WebKit asks for, started as soon as the host
// starts so that it runs while the window system comes up rather than before it: the trial
// takes tens of milliseconds, which start-up would otherwise wait for.
class SandboxTrial {
 public:
  SandboxTrial();
  ~SandboxTrial();
  SandboxTrial(const SandboxTrial&) = delete;
  SandboxTrial& operator=(const SandboxTrial&) = delete;

  // Waits for the trial: why the sandbox can't run here, or empty when it can.
  std::string unavailable_reason();

 private:
  GSubprocess* process_ = nullptr;
  std::string not_started_;
};

// Confines the web processes of `context` with WebKitGTK's sandbox (bubblewrap and user
// namespaces) where `trial` says this machine can run it; where it can't (no bubblewrap, user
// namespaces refused, as in some containers), the web process would not start at all, so the
// page runs unconfined and one line on standard error says why. Must come before the first
// web view.
void enable_web_process_sandbox(WebKitWebContext* context, SandboxTrial& trial);

}  // namespace nimo::shell::gtk
