/*
 * Hands out the single lock that serializes child-process creation.
 */
#include "platform/windows/process_creation.h"

namespace nimo::platform::windows {

std::mutex& process_creation_lock() {
  static std::mutex lock;
  return lock;
}

}  // namespace nimo::platform::windows
