/*
 * Converts between UTF-8 and UTF-16. `widen` decodes UTF-8 a character at a time with
 * `decode_utf8_at` and encodes each character with `append_utf16`. The two narrowing functions
 * share `narrow_into`, which pairs surrogates and encodes with `append_utf8`, and differ only in
 * the callback that handles an unpaired surrogate.
 */
#include "platform/windows/wide_text.h"

#include <cstdint>

namespace nimo::platform::windows {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

// Expects a scalar value up to U+10FFFF. For example, U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then
// 0x80|(0xE9&0x3F) = 0xA9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// For example, U+1F600 minus 0x10000 is 0xF600, which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200
// = 0xDE00.
void append_utf16(std::wstring& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<wchar_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Decodes one character at `i` and advances past it; a malformed sequence yields U+FFFD and
// advances past its longest valid-looking prefix (at least one byte).
char32_t decode_utf8_at(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(s[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t length = 0;
  char32_t c = 0;
  // These bound only the first continuation byte. They are narrowed for E0 (overlong), ED
  // (surrogates), F0 (overlong) and F4 (above U+10FFFF), then reset to 80..BF for the later bytes.
  std::uint8_t lower = 0x80, upper = 0xBF;
  // C0 and C1 are excluded because they can only start overlong forms. Stray continuation bytes
  // and F5..FF fall to the else branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) lower = 0xA0;
    if (lead == 0xED) upper = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) lower = 0x90;
    if (lead == 0xF4) upper = 0x8F;
  } else {
    ++i;
    return replacement_character;
  }
  ++i;
  for (std::size_t k = 1; k < length; ++k) {
    // The offending byte is not consumed, so it is decoded afresh as the next character: "E2 82
    // 41" gives U+FFFD, then 'A'.
    if (i >= s.size()) return replacement_character;
    const auto b = static_cast<std::uint8_t>(s[i]);
    if (b < lower || b > upper) return replacement_character;
    lower = 0x80;
    upper = 0xBF;
    c = (c << 6) | (b & 0x3F);
    ++i;
  }
  return c;
}

template <typename OnUnpaired>
bool narrow_into(std::wstring_view wide, std::string& out, OnUnpaired on_unpaired) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // Going through uint16_t yields the 16-bit unit's value whatever the signedness of wchar_t.
    const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(wide[i]));
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size()) {
      const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(wide[i + 1]));
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // For example, D83D DE00 gives 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
        append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    // This covers a low surrogate alone, a high surrogate at the end, and a high surrogate not
    // followed by a low one. A false return from the callback stops the conversion.
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      if (!on_unpaired(out)) return false;
      continue;
    }
    append_utf8(out, unit);
  }
  return true;
}

}  // namespace

std::wstring widen(std::string_view utf8) {
  std::wstring out;
  // UTF-16 never needs more units than UTF-8 has bytes: one to three bytes give one unit, four
  // bytes give two.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) append_utf16(out, decode_utf8_at(utf8, i));
  return out;
}

std::optional<std::string> narrow_strict(std::wstring_view wide) {
  std::string out;
  // The first unpaired surrogate aborts the conversion and discards the partial output.
  if (!narrow_into(wide, out, [](std::string&) { return false; })) return std::nullopt;
  return out;
}

std::string narrow_lossy(std::wstring_view wide) {
  std::string out;
  narrow_into(wide, out, [](std::string& o) {
    append_utf8(o, replacement_character);
    return true;
  });
  return out;
}

}  // namespace nimo::platform::windows
