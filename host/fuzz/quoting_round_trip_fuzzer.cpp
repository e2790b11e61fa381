// Any text the host quotes into any of its six scripts is read back by the stand-in exactly, as
// one literal in its place: never a shorter literal followed by a further statement or
// parameter. The text is built from the input over every plane of Unicode, with the five
// single-quote characters, "$", backticks and line breaks close at hand; NUL is left out, as no
// command line can carry it.
#include <glib.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "commands/powershell.h"
#include "fuzz_support.h"
#include "host_scripts.h"
#include "script_forms.h"

namespace {

using nimo::fuzz::host_script;
using nimo::fuzz::require;
using nimo::fuzz::script_forms;
using nimo::standin::ScriptToken;

void append_utf8(std::string& text, char32_t c) {
  char buffer[6];
  const gint length = g_unichar_to_utf8(static_cast<gunichar>(c), buffer);
  text.append(buffer, static_cast<std::size_t>(length));
}

// Bytes 01..7F stand for themselves; 80..83 for U+2018..U+201B; 00 for U+2019 (NUL is never
// part of a text); any other byte starts a code point of any plane, from it and the next two.
std::string text_from(std::string_view input) {
  std::string text;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const auto byte = static_cast<unsigned char>(input[i]);
    if (byte == 0) {
      append_utf8(text, 0x2019);
    } else if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
    } else if (byte < 0x84) {
      append_utf8(text, 0x2018 + (byte - 0x80));
    } else {
      char32_t c = static_cast<char32_t>(byte - 0x84) << 16;
      if (i + 2 < input.size()) {
        c |= static_cast<char32_t>(static_cast<unsigned char>(input[i + 1])) << 8 |
             static_cast<unsigned char>(input[i + 2]);
        i += 2;
      }
      c %= 0x110000;
      if (c >= 0xD800 && c <= 0xDFFF) c -= 0x800;  // surrogates are not characters
      if (c == 0) c = 0x10FFFF;
      append_utf8(text, c);
    }
  }
  return text;
}

using Tokens = std::vector<ScriptToken>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = text_from(nimo::fuzz::text_of(data, size));

  const std::string literal = nimo::commands::powershell_quote(text);
  const auto alone = nimo::standin::tokenize_script(literal);
  require(
      alone && alone->size() == 1 && (*alone)[0] == ScriptToken{ScriptToken::Kind::literal, text},
      "a literal alone reads back as the text");

  // Each script around a plain word shows where its literals stand and what surrounds them.
  static const std::array<Tokens, script_forms.size()> plain = [] {
    std::array<Tokens, script_forms.size()> all;
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i] = nimo::standin::tokenize_script(host_script(script_forms[i], "x")).value();
    }
    return all;
  }();
  const ScriptToken placeholder{ScriptToken::Kind::literal, "x"};
  const ScriptToken placed{ScriptToken::Kind::literal, text};
  for (std::size_t s = 0; s < script_forms.size(); ++s) {
    const std::string with_text = host_script(script_forms[s], text);
    const auto tokens = nimo::standin::tokenize_script(with_text);
    require(tokens && tokens->size() == plain[s].size(), "the text adds no token to the script");
    for (std::size_t i = 0; i < tokens->size(); ++i) {
      const ScriptToken& expected = plain[s][i] == placeholder ? placed : plain[s][i];
      require((*tokens)[i] == expected, "every literal of the script reads back as placed");
    }
    const auto recognised = nimo::standin::recognise_script(with_text);
    require(recognised && recognised->form == script_forms[s] && recognised->argument == text,
            "the stand-in runs the script with exactly the text");
  }
  return 0;
}
