#pragma once

#include <ostream>
#include <source_location>
#include <string_view>

namespace nimo::startup {

// Writes the report of a failure that ends start-up: the failing thread's name, the source
// position of the failing step and the message.
void report_fatal_error(std::ostream& out, std::string_view thread_name, std::string_view message,
                        const std::source_location& where = std::source_location::current());

}  // namespace nimo::startup
