#include <gtest/gtest.h>

#include <string>

#include "vpn_client.h"

namespace nimo::standin {
namespace {

TEST(LikeIgnoringCase, MatchesStarsAndQuestionMarksAsPowerShellDoes) {
  const std::string longest = std::string(239, 'a') + ".vpn.nimo.test";  // 253 bytes
  std::string many_stars;
  // Sixty "*a" pairs; against the 253-byte address this shows that matching stays bounded even
  // with many stars to place.
  for (int i = 0; i < 60; ++i) many_stars += "*a";
  struct Case {
    std::string text;
    std::string pattern;
    bool matches;
  };
  // The table covers empty text and pattern, doubled stars, a suffix that must end the text, and
  // "?" needing a character the text lacks.
  for (const Case& c : std::initializer_list<Case>{
           {"de1.vpn.nimo.test", "*.vpn.nimo.test", true},
           {"DE1.VPN.Nimo.Test", "*.vpn.nimo.test", true},
           {".vpn.nimo.test", "*.vpn.nimo.test", true},
           {"de1.vpn.nimo.test.evil", "*.vpn.nimo.test", false},
           {"de1.vpn.nimo.test", "de?.vpn.nimo.test", true},
           {"de.vpn.nimo.test", "de?.vpn.nimo.test", false},
           {"", "", true},
           {"", "*", true},
           {"", "?", false},
           {"abc", "a*c*", true},
           {"abcbd", "a*b?", true},
           {"ab", "a**b**", true},
           {"ba", "a*", false},
           // Sixty stars against the longest address used to try every way of splitting it.
           {longest, many_stars + "*b", false},
           {longest, many_stars + "*.vpn.nimo.test", true},
       }) {
    EXPECT_EQ(like_ignoring_case(c.text, c.pattern), c.matches) << c.text << " -like " << c.pattern;
  }
}

}  // namespace
}  // namespace nimo::standin
