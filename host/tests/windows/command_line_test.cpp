/*
 * Checks the Windows command-line builders directly. append_quoted_argument is expected to leave
 * plain text as is and to quote only empty arguments or those holding a blank or tab, escaping
 * quotes and the backslashes before them. build_command_line is expected to quote the program and
 * add each argument after one blank.
 */
#include "platform/windows/command_line.h"

#include <gtest/gtest.h>

namespace nimo::platform::windows {
namespace {

// Backslashes stay single unless a quote follows: "C:\\dir\\" is written as is, but quoted "C:\\my
// dir\\" has its last backslash doubled so that it does not escape the closing quote; in a\\\\\"b
// two backslashes become four, plus one for the quote.
TEST(WindowsCommandLine, QuotesOnlyWhatTheParsersWouldSplitOrDrop) {
  const struct {
    std::wstring argument;
    std::wstring written;
  } cases[] = {
      {L"plain", L"plain"},
      {L"", L"\"\""},
      {L"two words", L"\"two words\""},
      {L"tab\there", L"\"tab\there\""},
      {L"x\"y", L"x\\\"y"},
      {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
      {L"C:\\dir\\", L"C:\\dir\\"},
      {L"C:\\my dir\\", L"\"C:\\my dir\\\\\""},
      {L"a\\\\\"b", L"a\\\\\\\\\\\"b"},
      {L"\\\\server\\share", L"\\\\server\\share"},
      {L"-Command", L"-Command"},
      {L"$a='x'; if($a){'y'}", L"\"$a='x'; if($a){'y'}\""},
      {L"\u00fcber \U0001F600", L"\"\u00fcber \U0001F600\""},
  };
  for (const auto& c : cases) {
    std::wstring line;
    append_quoted_argument(line, c.argument);
    EXPECT_EQ(line, c.written) << "argument of " << c.argument.size() << " units";
  }
}

TEST(WindowsCommandLine, ProgramIsQuotedAndArgumentsFollowWithSingleBlanks) {
  EXPECT_EQ(build_command_line(L"C:\\Windows\\system32\\rundll32.exe",
                               {L"url.dll,FileProtocolHandler", L"https://example.com/a b"}),
            L"\"C:\\Windows\\system32\\rundll32.exe\" url.dll,FileProtocolHandler "
            L"\"https://example.com/a b\"");
  // With no arguments the line is the quoted program alone, with no trailing blank.
  EXPECT_EQ(build_command_line(L"C:\\p.exe", {}), L"\"C:\\p.exe\"");
}

}  // namespace
}  // namespace nimo::platform::windows
