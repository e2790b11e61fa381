#include <windows.h>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_operating_system.h"

namespace nimo::platform::windows {

std::optional<std::string> WindowsOperatingSystem::application_data_folder() {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableW(L"APPDATA", value.data(), static_cast<DWORD>(value.size()));
    // Zero is both "unset" and "set to the empty text"; an empty folder would turn the phone
    // book's path into one under the current drive's root, so both count as no folder.
    if (length == 0) return std::nullopt;
    if (length < value.size()) {
      value.resize(length);
      return narrow_strict(value);
    }
    value.resize(length);  // too small: `length` counts the terminating NUL as well
  }
}

}  // namespace nimo::platform::windows
