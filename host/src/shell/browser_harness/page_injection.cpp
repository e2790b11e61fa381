/*
 * Rewrites an HTML page so that a script tag for each given path, in order, sits just after the
 * head's start tag. That tag is found case-insensitively, and a page without one gets the tags at
 * its very start.
 */
#include "shell/browser_harness/page_injection.h"

#include <algorithm>
#include <cctype>

namespace nimo::browser_harness {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Where the injected elements go: just after the head's start tag ("<head>" or "<head ...>").
std::size_t insertion_point(std::string_view html) {
  // Lowercasing byte by byte keeps every index the same, so positions found in the copy apply to
  // html itself.
  const std::string folded = lower(html);
  std::size_t from = 0;
  while ((from = folded.find("<head", from)) != std::string::npos) {
    // "<head" must be followed by '>' or whitespace, so "<header>" is skipped; in "<header><HEAD
    // lang=x>" the tags go after the second tag's '>'.
    const std::size_t after = from + 5;
    if (after < folded.size() &&
        (folded[after] == '>' || std::isspace(static_cast<unsigned char>(folded[after])))) {
      const std::size_t close = folded.find('>', after);
      // A head tag with no closing '>' puts the tags at the start.
      return close == std::string::npos ? 0 : close + 1;
    }
    from = after;
  }
  return 0;
}

}  // namespace

std::string inject_scripts(std::string_view html, const std::vector<std::string>& script_paths) {
  std::string tags;
  for (const std::string& path : script_paths) tags += "<script src=\"" + path + "\"></script>";
  const std::size_t at = insertion_point(html);
  std::string out;
  out.reserve(html.size() + tags.size());
  out.append(html.substr(0, at));
  out.append(tags);
  out.append(html.substr(at));
  return out;
}

}  // namespace nimo::browser_harness
