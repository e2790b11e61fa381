#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nimo::commands {

// Decodes bytes as UTF-8; every maximal invalid sequence becomes one U+FFFD.
std::string decode_utf8_lossy(std::string_view bytes);

// Removes leading and trailing characters with the Unicode White_Space property.
std::string_view trim_unicode_white_space(std::string_view utf8);

// UTF-16 code units of a UTF-8 text (a character above U+FFFF takes two). Invalid sequences,
// which texts from the page cannot hold, become U+FFFD.
std::u16string utf8_to_utf16(std::string_view utf8);

// UTF-8 of UTF-16 code units; every unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8_lossy(std::u16string_view units);

}  // namespace nimo::commands
