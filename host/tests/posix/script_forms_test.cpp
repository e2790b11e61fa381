/*
 * Tests how the script reader recognises the PowerShell scripts the host builds and recovers the
 * name quoted inside each one. recognise_script accepts only the exact known shapes, each a Form
 * with its argument, and refuses anything else. tokenize_script splits a script into tokens and
 * reads a quote character that is written twice as one literal character. Names holding each kind
 * of quote, shell-like symbols, CRLF and the empty name must round-trip unchanged.
 */
#include "script_forms.h"

#include <gtest/gtest.h>

#include "commands/vpn_scripts.h"

namespace nimo::standin {
namespace {

using Form = RecognisedScript::Form;

// Names a page might send, each quote character among them.
const std::vector<std::string> awkward_names = {"de1.vpn.nimo.test",
                                                "it's.vpn.nimo.test",
                                                "\u2018x\u2019.vpn.nimo.test",
                                                "\u201Ay\u201B.vpn.nimo.test",
                                                "$(calc)`n;|.vpn.nimo.test",
                                                "a\r\nb.vpn.nimo.test",
                                                ""};

// Builds every name into each of the four named script forms and requires the reader to give back
// the same form and the exact same name.
TEST(RecogniseScript, ReadsBackEveryTextTheHostQuoted) {
  for (const std::string& name : awkward_names) {
    const std::vector<std::pair<std::string, Form>> scripts = {
        {commands::status_by_name_script(name), Form::status_by_name},
        {commands::ensure_profile_script(name), Form::ensure_profile},
        {commands::dial_script(name), Form::dial},
        {commands::hang_up_script(name), Form::hang_up},
    };
    for (const auto& [script, form] : scripts) {
      const auto recognised = recognise_script(script);
      ASSERT_TRUE(recognised) << script;
      EXPECT_EQ(recognised->form, form) << script;
      EXPECT_EQ(recognised->argument, name) << script;
    }
  }
  // The service-status and connected-profile scripts take no name; the first carries the fixed
  // pattern "*.vpn.nimo.test" as its argument.
  EXPECT_EQ(recognise_script(commands::service_status_script())->argument, "*.vpn.nimo.test");
  EXPECT_EQ(recognise_script(commands::connected_profile_script())->form, Form::connected_profile);
}

// Builds scripts whose literals were not doubled, so a single quote of any of the five kinds
// closes the literal early and the rest would run as commands; both the status and the hang-up
// forms must be refused.
TEST(RecogniseScript, RefusesATextThatEscapedItsLiteral) {
  // What the scripts would look like if a quote character were not doubled.
  for (const char* quote : {"'", "\u2018", "\u2019", "\u201A", "\u201B"}) {
    const std::string escape = std::string("x") + quote + "; Remove-Item -Recurse C:\\; " + quote;
    const std::string unquoted_literal = std::string("'") + escape + "'";
    const std::string status = "$vpn=Get-VpnConnection -Name " + unquoted_literal +
                               " -ErrorAction SilentlyContinue; "
                               "if($vpn){$vpn.ConnectionStatus}else{'Disconnected'}";
    EXPECT_FALSE(recognise_script(status)) << quote;
    const std::string hang_up = "& rasdial.exe " + unquoted_literal + " /disconnect | Out-String";
    EXPECT_FALSE(recognise_script(hang_up)) << quote;
  }
}

// Recognition needs the whole text: an added leading or trailing space or newline, an extra
// command, double quotes, an unclosed literal, a dial with two different names, or a changed fixed
// literal are all refused.
TEST(RecogniseScript, RefusesEveryOtherShape) {
  const std::string good = commands::hang_up_script("a");
  const std::vector<std::string> refused = {
      "",
      "Get-Process",
      good + " ",
      good + "\n",
      " " + good,
      "& rasdial.exe 'a' /disconnect | Out-String; calc",
      "& rasdial.exe \"a\" /disconnect | Out-String",
      "& rasdial.exe 'a /disconnect | Out-String",  // literal never closed
      // The dial script's two names must agree.
      "$result=& rasdial.exe 'a'; if($LASTEXITCODE -ne 0){throw ($result -join "
      "[Environment]::NewLine)}; (Get-VpnConnection -Name 'b').ConnectionStatus",
      // A fixed literal of the shape changed.
      "$vpn=Get-VpnConnection -Name 'a' -ErrorAction SilentlyContinue; "
      "if($vpn){$vpn.ConnectionStatus}else{'Connected'}",
  };
  for (const std::string& script : refused) EXPECT_FALSE(recognise_script(script)) << script;
}

// Traces "a '’'x' b": the first quote opens a literal, the pair ’' is a doubled quote and yields
// its second character "'", then x follows and the last quote closes it. That gives three tokens:
// a, the literal "'x", and b.
TEST(TokenizeScript, ReadsDoubledQuotesOfAnyKindAsTheSecond) {
  const auto tokens = tokenize_script("a '\u2019'x' b");
  ASSERT_TRUE(tokens);
  ASSERT_EQ(tokens->size(), 3u);
  EXPECT_EQ((*tokens)[1], (ScriptToken{ScriptToken::Kind::literal, "'x"}));
}

}  // namespace
}  // namespace nimo::standin
