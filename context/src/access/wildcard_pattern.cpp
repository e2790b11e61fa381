/*
 * Matches window and web view labels against wildcard patterns by walking pattern and label
 * together, backtracking at each star. compile rejects a trailing lone backslash, which match_from
 * relies on when it reads the character after one.
 */
#include "access/wildcard_pattern.h"

namespace nimo::access {
namespace {

bool match_from(std::string_view pattern, std::string_view label) {
  while (!pattern.empty()) {
    const char p = pattern.front();
    if (p == '*') {
      const std::string_view rest = pattern.substr(1);
      // Tries every split, from consuming nothing to the whole label: "ma*" against "main"
      // succeeds when the rest "" meets the empty tail.
      for (std::size_t i = 0; i <= label.size(); ++i) {
        if (match_from(rest, label.substr(i))) return true;
      }
      return false;
    }
    if (label.empty()) return false;
    if (p == '\\') {
      if (pattern[1] != label.front()) return false;
      pattern.remove_prefix(2);
    } else {
      if (p != '?' && p != label.front()) return false;
      pattern.remove_prefix(1);
    }
    label.remove_prefix(1);
  }
  return label.empty();
}

}  // namespace

std::optional<WildcardPattern> WildcardPattern::compile(std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '\\') {
      if (i + 1 == pattern.size()) return std::nullopt;
      ++i;
    }
  }
  return WildcardPattern(std::string(pattern));
}

bool WildcardPattern::matches(std::string_view label) const { return match_from(text_, label); }

}  // namespace nimo::access
