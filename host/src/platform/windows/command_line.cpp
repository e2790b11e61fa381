/*
 * Builds Windows command lines, escaping each argument by the backslash and quote rules of
 * command-line parsing.
 */
#include "platform/windows/command_line.h"

namespace nimo::platform::windows {

void append_quoted_argument(std::wstring& command_line, std::wstring_view argument) {
  // The `quoted` flag decides whether trailing backslashes need doubling at the end.
  const bool quoted = argument.empty() || argument.find_first_of(L" \t") != std::wstring_view::npos;
  if (quoted) command_line.push_back(L'"');
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      command_line.push_back(c);
      continue;
    }
    if (c == L'"') {
      // The backslashes written so far are doubled, and one more escapes the quote itself.
      command_line.append(backslashes + 1, L'\\');
    }
    backslashes = 0;
    command_line.push_back(c);
  }
  if (quoted) {
    // Backslashes before the closing quote are doubled. Example: `a b\` becomes "a b\\".
    command_line.append(backslashes, L'\\');
    command_line.push_back(L'"');
  }
}

std::wstring build_command_line(std::wstring_view program_path,
                                const std::vector<std::wstring>& arguments) {
  std::wstring line;
  // The path is written as is, between quotes.
  line.push_back(L'"');
  line.append(program_path);
  line.push_back(L'"');
  for (const auto& argument : arguments) {
    line.push_back(L' ');
    append_quoted_argument(line, argument);
  }
  return line;
}

}  // namespace nimo::platform::windows
