/*
 * Each accessor holds the lock for one copy or assignment only, so get returns a snapshot of the
 * name.
 */
#include "commands/active_profile.h"

namespace nimo::commands {

std::optional<std::string> ActiveProfile::get() const {
  const std::lock_guard lock(mutex_);
  return name_;
}

void ActiveProfile::set(std::string name) {
  const std::lock_guard lock(mutex_);
  name_ = std::move(name);
}

void ActiveProfile::clear() {
  const std::lock_guard lock(mutex_);
  name_.reset();
}

}  // namespace nimo::commands
