#pragma once

#include <cstdint>

#include "platform/operating_system.h"

namespace nimo::platform::windows {

// The system's own message for a Win32 error code, as FormatMessageW gives it, without its
// closing line break.
SystemError describe_system_error(std::uint32_t code);

// The calling thread's last Win32 error, described.
SystemError last_system_error();

}  // namespace nimo::platform::windows
