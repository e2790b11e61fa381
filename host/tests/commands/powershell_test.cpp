/*
 * Tests the PowerShell helpers. They quote text as a single-quoted literal, decide from command
 * output whether a VPN reports itself connected, and run a script through the fake operating
 * system. The fake records each run and answers with a scripted outcome.
 */
#include "commands/powershell.h"

#include <gtest/gtest.h>

#include "fake_operating_system.h"

namespace nimo::commands {
namespace {

using testing::FakeOperatingSystem;

// Inside a single-quoted literal only single-quote characters are escaped. The typographic single
// quotes U+2018 to U+201B are each doubled as themselves, while double quotes, primes, $,
// backticks and line breaks pass through untouched.
TEST(PowershellQuote, DoublesEachSingleQuoteCharacterAsItself) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "''"},
      {"plain", "'plain'"},
      {"it's", "'it''s'"},
      {"'", "''''"},
      {"a\u2018b", "'a\u2018\u2018b'"},
      {"a\u2019b", "'a\u2019\u2019b'"},
      {"a\u201Ab", "'a\u201A\u201Ab'"},
      {"a\u201Bb", "'a\u201B\u201Bb'"},
      {"\u201C\u201D\u2032", "'\u201C\u201D\u2032'"},  // double and prime marks stay single
      {"$x `n \"q\" ;{}|", "'$x `n \"q\" ;{}|'"},
      {"line\nbreak\r\n", "'line\nbreak\r\n'"},
      {"'; Remove-Item C:\\ -Recurse; '", "'''; Remove-Item C:\\ -Recurse; '''"},
  };
  for (const auto& [text, literal] : cases) EXPECT_EQ(powershell_quote(text), literal) << text;
}

// A line counts only when, after trimming Unicode white space such as U+00A0 and U+3000, it is the
// word Connected in any letter case. A look-alike letter, trailing punctuation or a repeated word
// does not count.
TEST(OutputReportsConnected, FindsTheWordOnAnyTrimmedLine) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Connected", true},
      {"CONNECTED", true},
      {"  connected \r", true},
      {"Dialling\nConnected", true},
      {"Dialling\r\nConnected\r\n", true},
      {"\u00A0Connected\u3000", true},
      {"Connecting", false},
      {"Disconnected", false},
      {"Connected.", false},
      {"", false},
      {"Conn\u0435cted", false},  // Cyrillic e
      {"Connected Connected", false},
      {"\n\n", false},
  };
  for (const auto& [output, expected] : cases) {
    EXPECT_EQ(output_reports_connected(output), expected) << output;
  }
}

// The whole script travels as one argument after -Command, so the runner does not split it at its
// spaces or quotes.
TEST(RunPowershell, StartsHiddenPowershellWithTheScriptAsOneArgument) {
  FakeOperatingSystem os;
  run_powershell(os, "Get-Thing 'a b'");
  ASSERT_EQ(os.runs.size(), 1u);
  EXPECT_EQ(os.runs[0].program, "powershell.exe");
  EXPECT_EQ(os.runs[0].arguments,
            (std::vector<std::string>{"-NoLogo", "-NoProfile", "-NonInteractive", "-WindowStyle",
                                      "Hidden", "-Command", "Get-Thing 'a b'"}));
}

struct RunCase {
  const char* what;
  platform::RunOutcome outcome;
  bool ok;
  std::string text;
};

// Start failures become fixed texts, and system errors add their message and code. On exit code 0
// the result is the trimmed standard output, and standard error is ignored. On any other code
// standard output is dropped and the trimmed standard error is returned, or a fixed text when
// nothing is left. Both streams are decoded with invalid bytes replaced by U+FFFD.
TEST(RunPowershell, TurnsEveryOutcomeIntoOutputOrAnErrorText) {
  using platform::RunFailure;
  const std::vector<RunCase> cases = {
      {"not found", RunFailure{RunFailure::Kind::program_not_found, {}}, false,
       "Windows VPN command could not start: program not found"},
      {"nul in the script", RunFailure{RunFailure::Kind::nul_in_argument, {}}, false,
       "Windows VPN command could not start: nul byte found in provided data"},
      {"system error", RunFailure{RunFailure::Kind::system, {13, "Permission denied"}}, false,
       "Windows VPN command could not start: Permission denied (os error 13)"},
      {"empty success", platform::ProcessResult{0, "", ""}, true, ""},
      {"success ignores standard error", platform::ProcessResult{0, "Connected\r\n", "warning"},
       true, "Connected"},
      {"failure keeps only the error", platform::ProcessResult{1, "partial", " boom \r\n"}, false,
       "boom"},
      {"failure without error text", platform::ProcessResult{1, "partial", " \r\n\t"}, false,
       "Windows rejected the VPN command."},
      {"invalid UTF-8", platform::ProcessResult{0, "caf\xE9 \xF0\x9F\x98 ok", ""}, true,
       "caf\uFFFD \uFFFD ok"},
      {"Unicode white space", platform::ProcessResult{0, "\u00A0\r\n\t Connected \u2003\n\n", ""},
       true, "Connected"},
      {"invalid UTF-8 in the error",
       platform::ProcessResult{2, "",
                               "\xFF\xFE"
                               "fail"},
       false, "\uFFFD\uFFFDfail"},
  };
  for (const auto& c : cases) {
    FakeOperatingSystem os;
    // Each case gets a fresh fake whose PowerShell answers every script with that case's outcome.
    os.powershell = [&](const std::string&) { return c.outcome; };
    const auto result = run_powershell(os, "x");
    ASSERT_EQ(result.ok(), c.ok) << c.what;
    EXPECT_EQ(c.ok ? result.value() : result.failure().text, c.text) << c.what;
  }
}

}  // namespace
}  // namespace nimo::commands
