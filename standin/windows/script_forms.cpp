#include "script_forms.h"

#include <algorithm>
#include <array>

namespace nimo::standin {
namespace {

// Stands for an outside text in the shapes below.
constexpr char slot = '\x01';

struct Shape {
  RecognisedScript::Form form;
  std::string_view text;
};

// Templates are compared with exact spacing and wording; each slot stands where the script has a
// quoted literal, so a slot after -Name matches -Name 'Work' and gives the argument Work.
constexpr std::array<Shape, 6> shapes{{
    {RecognisedScript::Form::status_by_name,
     "$vpn=Get-VpnConnection -Name \x01 -ErrorAction SilentlyContinue; "
     "if($vpn){$vpn.ConnectionStatus}else{'Disconnected'}"},
    {RecognisedScript::Form::service_status,
     "$vpn=Get-VpnConnection | Where-Object {$_.ConnectionStatus -eq 'Connected' -and "
     "$_.ServerAddress -like \x01} | Select-Object -First 1; "
     "if($vpn){$vpn.ConnectionStatus}else{'Disconnected'}"},
    {RecognisedScript::Form::ensure_profile,
     "$ErrorActionPreference='Stop'; $profiles=Get-VpnConnection -ErrorAction SilentlyContinue; "
     "$vpn=$profiles | Where-Object {$_.Name -eq \x01 -and $_.ServerAddress -eq \x01} | "
     "Select-Object -First 1; if(-not $vpn){$vpn=$profiles | Where-Object {$_.ServerAddress -eq "
     "\x01 -and $_.TunnelType -eq 'Ikev2'} | Select-Object -First 1}; if(-not "
     "$vpn){Add-VpnConnection -Name \x01 -ServerAddress \x01 -TunnelType Ikev2 -EncryptionLevel "
     "Optional -AuthenticationMethod Eap -RememberCredential -Force | Out-Null; "
     "$vpn=Get-VpnConnection -Name \x01}; $vpn.Name"},
    {RecognisedScript::Form::dial,
     "$result=& rasdial.exe \x01; if($LASTEXITCODE -ne 0){throw ($result -join "
     "[Environment]::NewLine)}; (Get-VpnConnection -Name \x01).ConnectionStatus"},
    {RecognisedScript::Form::connected_profile,
     "$vpn=Get-VpnConnection | Where-Object {$_.ConnectionStatus -eq 'Connected' -and "
     "$_.ServerAddress -like \x01} | Select-Object -First 1; if($vpn){$vpn.Name}"},
    {RecognisedScript::Form::hang_up, "& rasdial.exe \x01 /disconnect | Out-String"},
}};

// Gives the length in bytes of a single-quote character at pos, or 0 if there is none: 1 for the
// ASCII apostrophe and 3 for the UTF-8 forms of the typographic quotes the header lists, so
// callers can step over either kind whole.
std::size_t single_quote_length(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == '\'') return 1;
  // Requiring pos + 2 < size keeps the third byte in range; a sequence cut short at the end counts
  // as no quote.
  if (pos + 2 < text.size() && text[pos] == '\xE2' && text[pos + 1] == '\x80') {
    const auto third = static_cast<unsigned char>(text[pos + 2]);
    if (third >= 0x98 && third <= 0x9B) return 3;
  }
  return 0;
}

// Joins text onto a trailing text token instead of starting a new one, so adjacent text always
// forms a single token and token lists built from pieces compare equal to one tokenized whole.
void append_text(std::vector<ScriptToken>& tokens, std::string_view text) {
  if (tokens.empty() || tokens.back().kind != ScriptToken::Kind::text) {
    tokens.push_back({ScriptToken::Kind::text, {}});
  }
  tokens.back().value.append(text);
}

// A shape tokenized the way scripts are, with each slot as a literal of its own.
struct ExpectedShape {
  RecognisedScript::Form form;
  std::vector<ScriptToken> tokens;
  std::vector<std::size_t> slots;
};

// The six shapes are tokenized once, on first use.
const std::vector<ExpectedShape>& expected_shapes() {
  // Each piece between slots is tokenized on its own, so the slot byte never reaches the
  // tokenizer. Its text is re-merged through append_text, then an empty literal is pushed in the
  // slot's place and its index is recorded in slots.
  static const std::vector<ExpectedShape> expected = [] {
    std::vector<ExpectedShape> all;
    for (const Shape& shape : shapes) {
      ExpectedShape e{shape.form, {}, {}};
      std::string_view rest = shape.text;
      while (true) {
        const std::size_t at = rest.find(slot);
        const auto fragment = tokenize_script(rest.substr(0, at));
        for (const ScriptToken& token : *fragment) {
          if (token.kind == ScriptToken::Kind::text) {
            append_text(e.tokens, token.value);
          } else {
            e.tokens.push_back(token);
          }
        }
        // When no slot is left, find returned npos and substr(0, npos) took the whole rest, so
        // this piece ends the shape.
        if (at == std::string_view::npos) break;
        e.slots.push_back(e.tokens.size());
        e.tokens.push_back({ScriptToken::Kind::literal, {}});
        rest = rest.substr(at + 1);
      }
      all.push_back(std::move(e));
    }
    return all;
  }();
  return expected;
}

}  // namespace

// Walks the script once: text runs between quotes are merged into text tokens, and each quoted
// literal becomes one literal token holding its unescaped value; any of the quote characters
// closes a literal, whichever one opened it.
std::optional<std::vector<ScriptToken>> tokenize_script(std::string_view script) {
  std::vector<ScriptToken> tokens;
  std::size_t pos = 0;
  while (pos < script.size()) {
    const std::size_t open = single_quote_length(script, pos);
    if (open == 0) {
      // The run of text up to the next single-quote character, in one piece.
      std::size_t end = pos + 1;
      while (end < script.size() && single_quote_length(script, end) == 0) ++end;
      append_text(tokens, script.substr(pos, end - pos));
      pos = end;
      continue;
    }
    pos += open;
    ScriptToken literal{ScriptToken::Kind::literal, {}};
    bool closed = false;
    while (pos < script.size()) {
      const std::size_t quote = single_quote_length(script, pos);
      if (quote == 0) {
        std::size_t end = pos + 1;
        while (end < script.size() && single_quote_length(script, end) == 0) ++end;
        literal.value.append(script.substr(pos, end - pos));
        pos = end;
        continue;
      }
      // A quote followed by another quote is an escape, and only the second one's bytes go into
      // the value, so 'it''s' yields it's; a quote followed by anything else, or by the end,
      // closes the literal.
      const std::size_t next = single_quote_length(script, pos + quote);
      if (next == 0) {
        pos += quote;
        closed = true;
        break;
      }
      literal.value.append(script.substr(pos + quote, next));
      pos += quote + next;
    }
    // Reaching the end of the script inside a literal rejects the whole script rather than
    // returning a partial token list.
    if (!closed) return std::nullopt;
    tokens.push_back(std::move(literal));
  }
  return tokens;
}

std::optional<RecognisedScript> recognise_script(std::string_view script) {
  const auto tokens = tokenize_script(script);
  if (!tokens) return std::nullopt;
  for (const ExpectedShape& shape : expected_shapes()) {
    // Token counts must match before any comparison, so a shape of another length is ruled out at
    // once.
    if (shape.tokens.size() != tokens->size()) continue;
    bool matches = true;
    std::optional<std::string> argument;
    for (std::size_t i = 0; i < shape.tokens.size() && matches; ++i) {
      const ScriptToken& actual = (*tokens)[i];
      const bool is_slot =
          std::find(shape.slots.begin(), shape.slots.end(), i) != shape.slots.end();
      if (!is_slot) {
        // Outside slots, the defaulted operator== requires both kind and value to be equal, so
        // fixed literals such as 'Disconnected' must match exactly too.
        matches = actual == shape.tokens[i];
      } else if (actual.kind != ScriptToken::Kind::literal) {
        matches = false;
      } else if (argument && *argument != actual.value) {
        matches = false;  // every slot of one script names the same text
      } else {
        argument = actual.value;
      }
    }
    // Every template has at least one slot, so a match has always set argument; the first matching
    // shape in shapes order wins.
    if (matches) return RecognisedScript{shape.form, argument.value_or("")};
  }
  return std::nullopt;
}

}  // namespace nimo::standin
