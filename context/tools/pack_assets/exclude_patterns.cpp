/*
 * Decides which built files are left out. glob_match walks pattern and text recursively, one
 * literal, "?" or star at a time. excludes picks, for each parsed pattern, whether to match it
 * against the whole relative path or only the last segment.
 */
#include "exclude_patterns.h"

namespace nimo::pack {

bool glob_match(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.starts_with("**")) {
    std::string_view rest = pattern.substr(2);
    if (rest.starts_with('/')) {
      // "**/" also matches no segment at all.
      if (glob_match(rest.substr(1), text)) return true;
    }
    // "**" tries every suffix of the text, slashes included: "**.js" against "a/b.js" fails at
    // "a/b.js", "/b.js" and "b.js", then succeeds at ".js".
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (glob_match(rest, text.substr(i))) return true;
    }
    return false;
  }
  if (pattern.front() == '*') {
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (glob_match(pattern.substr(1), text.substr(i))) return true;
      // A single star may absorb characters up to a slash but not past it; the position at the
      // slash is still tried, so the rest of the pattern can match the slash itself.
      if (i < text.size() && text[i] == '/') break;
    }
    return false;
  }
  if (text.empty()) return false;
  // "?" matches any one character except "/"; any other pattern character must equal the text
  // character exactly.
  if (pattern.front() == '?' ? text.front() != '/' : pattern.front() == text.front()) {
    return glob_match(pattern.substr(1), text.substr(1));
  }
  return false;
}

ExcludePatterns ExcludePatterns::parse(std::string_view text) {
  ExcludePatterns result;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is taken whole and then ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    result.patterns_.emplace_back(line);
  }
  return result;
}

bool ExcludePatterns::excludes(std::string_view relative_path) const {
  const auto slash = relative_path.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? relative_path : relative_path.substr(slash + 1);
  for (const std::string& pattern : patterns_) {
    // The rule is per pattern, so one list may mix name patterns and path patterns.
    const bool whole_path = pattern.find('/') != std::string::npos;
    if (glob_match(pattern, whole_path ? relative_path : name)) return true;
  }
  return false;
}

}  // namespace nimo::pack
