#include <windows.h>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_operating_system.h"

namespace nimo::platform::windows {

std::optional<std::string> WindowsOperatingSystem::application_data_folder() {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableW(L"APPDATA", value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      // Zero is both "unset" and "set to the empty text"; only the error code tells them apart.
      if (GetLastError() != ERROR_SUCCESS) return std::nullopt;
      return std::string();
    }
    if (length < value.size()) {
      value.resize(length);
      return narrow_strict(value);
    }
    value.resize(length);  // too small: `length` counts the terminating NUL as well
  }
}

}  // namespace nimo::platform::windows
