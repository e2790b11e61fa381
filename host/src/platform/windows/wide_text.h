#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between the seam's UTF-8 and the wide (UTF-16) texts of the Win32 calls.
namespace nimo::platform::windows {

// UTF-16 of a UTF-8 text; an invalid sequence becomes U+FFFD. A U+0000 is kept.
std::wstring widen(std::string_view utf8);

// UTF-8 of a UTF-16 text; nothing when it holds an unpaired surrogate.
std::optional<std::string> narrow_strict(std::wstring_view wide);

// UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string narrow_lossy(std::wstring_view wide);

}  // namespace nimo::platform::windows
