/*
 * Runs the argument echo child through WindowsOperatingSystem::run_hidden with each list and
 * checks that its JSON report gives the list back unchanged under both "crt" and "shell". The
 * lists cover blanks, tabs, quotes, backslash runs before a quote or at the end, empty arguments
 * in each position, non-ASCII UTF-8, shell metacharacters and the empty list.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/windows/windows_operating_system.h"
#include "test_programs.h"

namespace nimo::platform::windows {
namespace {

// Every argument reaches the child exactly as sent, as both the C runtime and
// CommandLineToArgvW split the command line.
TEST(WindowsArgumentQuoting, ChildReceivesEveryArgumentUnchanged) {
  // Backslashes only count before a quote or at the end of a quoted argument, so the cases place
  // runs of one, two and more there, with and without blanks that force quoting.
  const std::vector<std::vector<std::string>> argument_lists{
      {"plain",
       "two words",
       "tab\there",
       "",
       "\"quoted\"",
       "say \"hi\" now",
       "trailing\\",
       "trailing blank\\",
       "C:\\Program Files\\",
       "double\\\\",
       "double blank\\\\ ",
       "a\\\\\"b",
       "\\\"",
       "\\",
       " ",
       "\t",
       "\"",
       "\"\"",
       "x\" y \"z",
       "\xc3\x9cn\xc3\xaf c\xc3\xb8"
       "d\xc3\xa9 \xe9\x9b\xaa \xf0\x9f\x98\x80",
       "*?<>|&^%!",
       "$vpn='a''b'; if($vpn){$vpn.Name}"},
      {""},
      {"", ""},
      {"ends with an empty one", ""},
      {},
  };
  WindowsOperatingSystem system;
  for (const auto& arguments : argument_lists) {
    const auto result = testing::finished(system.run_hidden("nimo-argv-echo.exe", arguments));
    // Parsing without exceptions turns garbled output into a non-object, so the assertion below
    // prints the raw output instead of throwing.
    const auto report = nlohmann::json::parse(result.standard_output, nullptr, false);
    ASSERT_TRUE(report.is_object()) << result.standard_output;
    EXPECT_EQ(report["crt"].get<std::vector<std::string>>(), arguments) << "C runtime";
    EXPECT_EQ(report["shell"].get<std::vector<std::string>>(), arguments) << "CommandLineToArgvW";
  }
}

}  // namespace
}  // namespace nimo::platform::windows
