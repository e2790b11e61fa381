#include "commands/replies.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace nimo::commands {
namespace {

std::string json_string(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Every byte escapes to at most six ("\u00XX"; U+FFFD for a bad byte takes three), plus quotes.
std::size_t escaped_json_string_capacity(std::string_view text) { return text.size() * 6 + 2; }

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not one.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// Escaped as the general writer escapes: ", \ and control characters, the rest as it is. Each
// byte that does not begin a whole UTF-8 sequence becomes U+FFFD, so a sequence cut short
// gives one U+FFFD per byte where the general writer gives one in all.
void append_escaped_json_string(std::string& out, std::string_view text) {
  constexpr std::string_view hex = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    const std::size_t length = utf8_sequence_length(text, at);
    if (length == 0) {
      out.append("\xEF\xBF\xBD");
      ++at;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    ++at;
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      default:
        if (byte < 0x20) {
          out.append("\\u00");
          out.push_back(hex[byte >> 4]);
          out.push_back(hex[byte & 0x0F]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

}  // namespace

std::string write_vpn_status_json(const VpnStatus& status) {
  return std::string("{\"connected\":") + (status.connected ? "true" : "false") +
         ",\"message\":" + json_string(status.message) + "}";
}

std::string write_login_credentials_json(const LoginCredentials& credentials) {
  // Written into one buffer sized for the worst case, so no copy of the password is left in a
  // buffer released on the way (as the general JSON writer's growing output would leave).
  constexpr std::string_view head = "{\"username\":";
  constexpr std::string_view middle = ",\"password\":";
  std::string json;
  json.reserve(head.size() + middle.size() + 1 +
               escaped_json_string_capacity(credentials.username) +
               escaped_json_string_capacity(credentials.password));
  json.append(head);
  append_escaped_json_string(json, credentials.username);
  json.append(middle);
  append_escaped_json_string(json, credentials.password);
  json.push_back('}');
  return json;
}

}  // namespace nimo::commands
