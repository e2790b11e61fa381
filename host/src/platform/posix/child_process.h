#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/operating_system.h"

namespace nimo::platform::posix {

// Runs `program` with a null standard input, reads both of its outputs to their end at the same
// time (so neither pipe can fill and stall it) and waits for it without a time limit. A child
// ended by a signal reports 128 plus the signal number, as shells do.
RunOutcome run_with_pipes(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments);

// Starts whatever collects the exit status of `pid` once it ends; false when it could not start.
using ReaperStart = std::function<bool(pid_t pid)>;

// The usual reaper: a detached thread that waits for the child.
bool reap_on_a_thread(pid_t pid);

// Starts `program` with the host's own standard streams and does not wait for it; the reaper
// collects the exit status so that no zombie stays behind. Once the program has started, the
// start is a success: when the reaper can't start, the main loop collects the status instead.
std::optional<SystemError> start_detached(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments,
                                          const ReaperStart& start_reaper = reap_on_a_thread);

// The system's text for an errno value.
SystemError system_error(int code);

}  // namespace nimo::platform::posix
