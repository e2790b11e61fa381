#pragma once

#include <filesystem>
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

// Starts `program` with the host's own standard streams and does not wait for it; a thread of
// its own collects the exit status so that no zombie stays behind.
std::optional<SystemError> start_detached(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments);

// The system's text for an errno value.
SystemError system_error(int code);

}  // namespace nimo::platform::posix
