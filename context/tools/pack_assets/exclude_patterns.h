#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimo::pack {

// Glob patterns naming built files that are not carried. A pattern without "/" is matched
// against the file name alone; one with "/" against the whole path relative to the front-end
// folder (no leading "/"). "*" and "?" stay within one path segment, "**" spans segments.
class ExcludePatterns {
 public:
  // One pattern a line; blank lines and lines starting with "#" are ignored.
  static ExcludePatterns parse(std::string_view text);

  bool excludes(std::string_view relative_path) const;

 private:
  std::vector<std::string> patterns_;
};

bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace nimo::pack
