#include "commands/external_links.h"

#include "service_profile.h"

namespace nimo::commands {
namespace {

// Characters that no link of the service holds and that a handler or a command line could read
// as something else: the end of a C string, a line break, an argument boundary, a quote, markup
// or an escape.
bool holds_refused_character(std::string_view url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return true;
    if (c == '"' || c == '`' || c == '<' || c == '>' || c == '\\') return true;
  }
  return false;
}

bool is_ascii_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A header value as the mailto scheme writes it (RFC 6068): unreserved characters, the few
// delimiters that carry no meaning there, and percent escapes. A raw "?", "&", "=" or "#" could
// otherwise start another header in the mail program's reading.
bool is_mail_header_value(std::string_view value) {
  constexpr std::string_view plain_delimiters = "-._~!$'()*+,;:@";
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (is_ascii_letter_or_digit(c) || plain_delimiters.find(c) != std::string_view::npos) {
      continue;
    }
    if (c == '%' && i + 2 < value.size() && is_hex_digit(value[i + 1]) &&
        is_hex_digit(value[i + 2])) {
      i += 2;
      continue;
    }
    return false;
  }
  return true;
}

// The headers after the support address's "?": a subject and a body, each at most once, in
// either order. Anything else (cc, bcc, attach, to) would let the page add recipients or files.
bool is_allowed_mail_headers(std::string_view headers) {
  bool subject_seen = false;
  bool body_seen = false;
  for (;;) {
    const auto end = headers.find('&');
    std::string_view header = headers.substr(0, end);
    bool* seen = nullptr;
    if (header.starts_with("subject=")) {
      seen = &subject_seen;
      header.remove_prefix(8);
    } else if (header.starts_with("body=")) {
      seen = &body_seen;
      header.remove_prefix(5);
    } else {
      return false;
    }
    if (*seen || !is_mail_header_value(header)) return false;
    *seen = true;
    if (end == std::string_view::npos) return true;
    headers.remove_prefix(end + 1);
  }
}

}  // namespace

bool is_allowed_external_url(std::string_view url) {
  if (holds_refused_character(url)) return false;
  if (url.starts_with(service_profile::site_url_prefix)) return true;
  if (!url.starts_with(service_profile::support_mail_prefix)) return false;
  // Without this boundary "mailto:support@x.example.evil.test" would pass as the support address.
  const std::string_view rest = url.substr(service_profile::support_mail_prefix.size());
  if (rest.empty()) return true;
  return rest.front() == '?' && is_allowed_mail_headers(rest.substr(1));
}

Status open_external(platform::OperatingSystem& os, const std::string& url) {
  if (!is_allowed_external_url(url)) return fail("This external address is not allowed.");
  if (auto error = os.open_with_system_handler(url)) {
    return fail("Could not open the external application: " + error->message + " (os error " +
                std::to_string(error->code) + ")");
  }
  return std::nullopt;
}

}  // namespace nimo::commands
