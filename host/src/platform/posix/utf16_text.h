#pragma once

#include <string>
#include <string_view>

namespace nimo::platform::posix {

// UTF-8 of UTF-16 text up to its first NUL; unpaired surrogates become U+FFFD.
std::string utf8_up_to_nul(std::u16string_view units);
// UTF-16 of UTF-8 text; invalid sequences become U+FFFD.
std::u16string utf16_of(std::string_view utf8);

}  // namespace nimo::platform::posix
