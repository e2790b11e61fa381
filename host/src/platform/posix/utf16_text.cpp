/*
 * Converts text between UTF-16 and UTF-8, pairing surrogates by hand and leaving UTF-8 encoding
 * and validation to GLib.
 */
#include "platform/posix/utf16_text.h"

#include <glib.h>

#include <memory>

namespace nimo::platform::posix {

std::string utf8_up_to_nul(std::u16string_view units) {
  // With no NUL, `find` gives npos and the whole view is kept.
  units = units.substr(0, units.find(u'\0'));
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // Example: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    char buffer[6];
    const gint length = g_unichar_to_utf8(static_cast<gunichar>(cp), buffer);
    out.append(buffer, static_cast<std::size_t>(length));
  }
  return out;
}

std::u16string utf16_of(std::string_view utf8) {
  std::unique_ptr<gchar, decltype(&g_free)> valid(
      g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size())), &g_free);
  std::u16string out;
  // The loop stops at the first NUL of the validated copy.
  for (const gchar* p = valid.get(); *p != '\0'; p = g_utf8_next_char(p)) {
    const gunichar cp = g_utf8_get_char(p);
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace nimo::platform::posix
