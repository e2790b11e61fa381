/*
 * Validates a DNS host name by its total length first, then each dot-separated label in turn.
 */
#include "commands/dns_host_name.h"

namespace nimo::commands {
namespace {

bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_label(std::string_view label) {
  if (label.empty() || label.size() > 63) return false;
  if (label.front() == '-' || label.back() == '-') return false;
  for (char c : label) {
    if (!is_letter_or_digit(c) && c != '-') return false;
  }
  return true;
}

}  // namespace

bool is_dns_host_name(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  for (;;) {
    const auto dot = name.find('.');
    // substr with npos takes the rest of the name, so the last label is checked too; "a..b" or a
    // trailing dot gives an empty label and fails.
    if (!is_label(name.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    name.remove_prefix(dot + 1);
  }
}

}  // namespace nimo::commands
