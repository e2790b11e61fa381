/*
 * Runs PowerShell scripts hidden through the operating-system interface and turns the outcome into
 * text or an error text. run_powershell passes the script as the -Command argument. On exit code 0
 * it returns the trimmed standard output; otherwise it returns the trimmed standard error or a
 * fixed message. powershell_quote builds single-quoted literals for values put into scripts, and
 * output_reports_connected scans the output for a line that says connected.
 */
#include "commands/powershell.h"

#include <variant>

#include "commands/unicode_text.h"

namespace nimo::commands {
namespace {

constexpr std::string_view could_not_start = "Windows VPN command could not start: ";

std::string describe_run_failure(const platform::RunFailure& failure) {
  std::string text(could_not_start);
  switch (failure.kind) {
    case platform::RunFailure::Kind::program_not_found:
      return text + "program not found";
    case platform::RunFailure::Kind::nul_in_argument:
      return text + "nul byte found in provided data";
    case platform::RunFailure::Kind::system:
      break;
  }
  // A system failure appends the operating system's message and code in the "(os error N)" form.
  return text + failure.error.message + " (os error " + std::to_string(failure.error.code) + ")";
}

std::string decoded_and_trimmed(const std::string& bytes) {
  return std::string(trim_unicode_white_space(decode_utf8_lossy(bytes)));
}

// The length of the single-quote character that starts at `pos`, or 0.
std::size_t single_quote_length(std::string_view text, std::size_t pos) {
  if (text[pos] == '\'') return 1;
  // U+2018..U+201B are E2 80 98..9B in UTF-8.
  if (pos + 2 < text.size() && text[pos] == '\xE2' && text[pos + 1] == '\x80') {
    const auto third = static_cast<unsigned char>(text[pos + 2]);
    if (third >= 0x98 && third <= 0x9B) return 3;
  }
  return 0;
}

bool equals_connected_ignoring_ascii_case(std::string_view line) {
  constexpr std::string_view word = "connected";
  if (line.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = line[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> powershell_arguments(const std::string& script) {
  return {"-NoLogo", "-NoProfile", "-NonInteractive", "-WindowStyle", "Hidden", "-Command", script};
}

Result<std::string> run_powershell(platform::OperatingSystem& os, const std::string& script) {
  const platform::RunOutcome outcome =
      os.run_hidden("powershell.exe", powershell_arguments(script));
  if (const auto* failure = std::get_if<platform::RunFailure>(&outcome)) {
    return fail(describe_run_failure(*failure));
  }
  const auto& result = std::get<platform::ProcessResult>(outcome);
  // Exit code 0 alone decides success; anything the script wrote to standard error in that case is
  // ignored.
  if (result.exit_code == 0) return decoded_and_trimmed(result.standard_output);
  std::string error = decoded_and_trimmed(result.standard_error);
  // An error exit with nothing but white space on standard error still gives a readable message.
  if (error.empty()) return fail("Windows rejected the VPN command.");
  return fail(std::move(error));
}

std::string powershell_quote(std::string_view text) {
  std::string literal;
  literal.reserve(text.size() + 2);
  literal.push_back('\'');
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t quote = single_quote_length(text, pos);
    if (quote != 0) {
      // In a single-quoted literal a doubled quote reads as one, straight or curly, so "it's"
      // becomes 'it''s'.
      literal.append(text.substr(pos, quote)).append(text.substr(pos, quote));
      pos += quote;
    } else {
      literal.push_back(text[pos]);
      ++pos;
    }
  }
  literal.push_back('\'');
  return literal;
}

bool output_reports_connected(std::string_view output) {
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    std::string_view line = output.substr(start, end - start);
    // Strips a CRLF line end; a line holding only "\r" becomes empty.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // One matching line is enough: "Status\r\n  Connected \r\n" gives true, because the second
    // line trims to "Connected".
    if (equals_connected_ignoring_ascii_case(trim_unicode_white_space(line))) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace nimo::commands
