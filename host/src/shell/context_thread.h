#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace nimo::shell {

// Runs `task` on a new thread named `name` with a stack of `stack_bytes` and waits until it
// ends. Returns the system's description of the error when the thread cannot be created.
std::optional<std::string> run_on_thread_and_wait(const std::string& name, std::size_t stack_bytes,
                                                  const std::function<void()>& task);

}  // namespace nimo::shell
