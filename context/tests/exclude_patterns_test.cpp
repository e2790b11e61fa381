/*
 * Tests ExcludePatterns and glob_match. parse drops comments and blank lines, and trims trailing
 * CR and spaces and leading spaces. A pattern with a slash is matched against the whole relative
 * path, and one without against the file name only. The second test shows how "*", "**" and "?"
 * treat the "/" separator.
 */
#include "exclude_patterns.h"

#include <gtest/gtest.h>

namespace nimo::pack {
namespace {

TEST(ExcludePatterns, NamesOnlyTheLeftoversTheyDescribe) {
  const auto patterns = ExcludePatterns::parse(
      "# comment\n\n*.scss\n*.map\r\n**/.sass-cache/**\nassets/flags/1x1/*\n  3rdpartylicenses.txt "
      " \n");
  struct Case {
    const char* path;
    bool excluded;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"assets/_fonts.scss", true},
           {"main.js.map", true},
           {"main.js", false},
           {"assets/.sass-cache/0123abcd/nimo-app-theme.scssc", true},
           {".sass-cache/x", true},
           {"assets/flags/1x1/de.svg", true},
           {"assets/flags/1x1/sub/de.svg", false},
           {"assets/flags/4x3/de.svg", false},
           {"3rdpartylicenses.txt", true},
           {"docs/3rdpartylicenses.txt", true},
           {"index.html", false},
           {"# comment", false},
       }) {
    EXPECT_EQ(patterns.excludes(c.path), c.excluded) << c.path;
  }
}

TEST(GlobMatch, StarsStayWithinASegmentUnlessDoubled) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // "**.js" crosses the slash in "a/b.js" where "*.js" cannot; "?" refuses a slash just as "*"
  // does.
  for (const Case& c : std::initializer_list<Case>{{"*.js", "a.js", true},
                                                   {"*.js", "a/b.js", false},
                                                   {"**.js", "a/b.js", true},
                                                   {"a/**/c", "a/c", true},
                                                   {"a/**/c", "a/b/x/c", true},
                                                   {"a?c", "abc", true},
                                                   {"a?c", "a/c", false},
                                                   {"abc", "abcd", false},
                                                   {"", "", true}}) {
    EXPECT_EQ(glob_match(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
  }
}

}  // namespace
}  // namespace nimo::pack
