#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimo::standin {

// One fragment of a script: text outside any literal, or the value of a single-quoted literal.
struct ScriptToken {
  enum class Kind { text, literal };
  Kind kind = Kind::text;
  std::string value;

  bool operator==(const ScriptToken&) const = default;
};

// Splits a script into text and single-quoted literals as PowerShell reads them: a literal opens
// and closes with any of U+0027, U+2018, U+2019, U+201A, U+201B, and two single-quote characters
// in a row stand for the second one. Nothing when a literal is not closed.
std::optional<std::vector<ScriptToken>> tokenize_script(std::string_view script);

// The scripts this stand-in understands, with the texts that stood in their literals.
struct RecognisedScript {
  enum class Form {
    status_by_name,
    service_status,
    ensure_profile,
    dial,
    connected_profile,
    hang_up
  };
  Form form = Form::status_by_name;
  std::string argument;  // the profile name, the server, or the address pattern
};

// The form whose shape the script has, exactly; nothing for any other script.
std::optional<RecognisedScript> recognise_script(std::string_view script);

}  // namespace nimo::standin
