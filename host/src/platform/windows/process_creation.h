#pragma once

#include <mutex>

namespace nimo::platform::windows {

// Held from the moment a child's inheritable handles exist until the child has been created and
// the parent's copies are closed, so that a child started at the same time on another thread
// cannot inherit pipe ends that belong to this one (which would keep those pipes open).
std::mutex& process_creation_lock();

}  // namespace nimo::platform::windows
