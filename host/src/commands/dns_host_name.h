#pragma once

#include <string_view>

namespace nimo::commands {

// A name as DNS writes it: dot-separated labels of ASCII letters, digits and hyphens, each 1 to 63
// characters long and neither starting nor ending with a hyphen, at most 253 characters in all.
// The empty text is no name.
bool is_dns_host_name(std::string_view name);

}  // namespace nimo::commands
