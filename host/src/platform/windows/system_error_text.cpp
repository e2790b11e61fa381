/*
 * Turns Win32 error codes into `SystemError` values that pair the code with the system's message,
 * converted to UTF-8.
 */
#include "platform/windows/system_error_text.h"

#include <windows.h>

#include <string>

#include "platform/windows/wide_text.h"

namespace nimo::platform::windows {

SystemError describe_system_error(std::uint32_t code) {
  wchar_t buffer[2048];
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
  // With no message for the code, the text names both the code and the error that FormatMessageW
  // itself reported.
  if (length == 0) {
    const DWORD format_error = GetLastError();
    return {code, "OS Error " + std::to_string(code) + " (FormatMessageW() returned error " +
                      std::to_string(format_error) + ")"};
  }
  std::wstring_view text(buffer, length);
  // Trailing carriage returns, line feeds, spaces and tabs are all trimmed, not just one line
  // break.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'\t')) {
    text.remove_suffix(1);
  }
  return {code, narrow_lossy(text)};
}

SystemError last_system_error() { return describe_system_error(GetLastError()); }

}  // namespace nimo::platform::windows
