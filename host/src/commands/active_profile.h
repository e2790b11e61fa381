#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace nimo::commands {

// The name of the VPN profile this host connected last. Process-wide and never persisted; the
// lock is held only to copy the name out or to replace it, never while a script runs.
//
// A std::mutex has no broken state after a thread ended while holding it, so reading or
// replacing the name cannot fail.
class ActiveProfile {
 public:
  std::optional<std::string> get() const;
  void set(std::string name);
  void clear();

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> name_;
};

}  // namespace nimo::commands
