/*
 * Checks is_dns_host_name against label rules, length limits and the bytes it allows.
 */
#include "commands/dns_host_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace nimo::commands {
namespace {

// `length` characters of 63-letter labels between dots.
std::string name_of_length(std::size_t length) {
  // Every 64th character is a dot, so each label has 63 letters, the most allowed. A length of 253
  // gives three full labels and one of 61 letters, and 254 ends in a label of 62, so only the
  // total length decides those two cases.
  std::string name;
  while (name.size() < length) name.push_back(name.size() % 64 == 63 ? '.' : 'a');
  return name;
}

// Valid labels hold ASCII letters, digits and hyphens that are not at either end. Empty labels,
// any other byte (an embedded NUL or a UTF-8 é among them) and names over 253 characters are
// refused.
TEST(DnsHostName, TakesLabelsOfLettersDigitsAndInnerHyphens) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"a", true},
      {"de1", true},
      {"DE-fra--1.b2", true},
      {"9.0", true},
      {std::string(63, 'x'), true},
      {std::string(64, 'x'), false},
      {std::string(63, 'x') + "." + std::string(63, 'y'), true},
      {name_of_length(253), true},
      {name_of_length(254), false},
      {"", false},
      {".", false},
      {"a.", false},
      {".a", false},
      {"a..b", false},
      {"-a", false},
      {"a-", false},
      {"a.-b", false},
      {"a.b-", false},
      {"a_b", false},
      {"a b", false},
      {"a\tb", false},
      {"a\\b", false},
      {"a\"b", false},
      {"a'b", false},
      {"/a", false},
      {"a:b", false},
      {"a*", false},
      {"caf\u00e9", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(is_dns_host_name(name), valid) << name;
}

}  // namespace
}  // namespace nimo::commands
