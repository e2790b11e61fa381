#include <windows.h>
// Remote Access after <windows.h>, which it builds on.
#include <ras.h>

#include <cstddef>
#include <cstring>

#include "platform/windows/windows_operating_system.h"

namespace nimo::platform::windows {

// The seam's record is handed over byte for byte, so it must be laid out exactly as the system's.
using SystemRecord = RASCREDENTIALSW;
static_assert(sizeof(RasCredentials) == sizeof(SystemRecord));
static_assert(offsetof(RasCredentials, dwSize) == offsetof(SystemRecord, dwSize));
static_assert(offsetof(RasCredentials, dwMask) == offsetof(SystemRecord, dwMask));
static_assert(offsetof(RasCredentials, szUserName) == offsetof(SystemRecord, szUserName));
static_assert(offsetof(RasCredentials, szPassword) == offsetof(SystemRecord, szPassword));
static_assert(offsetof(RasCredentials, szDomain) == offsetof(SystemRecord, szDomain));
static_assert(sizeof(SystemRecord::szUserName) == sizeof(RasCredentials::szUserName));
static_assert(sizeof(SystemRecord::szPassword) == sizeof(RasCredentials::szPassword));
static_assert(sizeof(SystemRecord::szDomain) == sizeof(RasCredentials::szDomain));

std::uint32_t WindowsOperatingSystem::set_phonebook_credentials(const std::u16string& phonebook,
                                                                const std::u16string& entry,
                                                                const RasCredentials& record) {
  SystemRecord system_record;
  std::memcpy(&system_record, &record, sizeof system_record);
  const std::wstring wide_phonebook(phonebook.begin(), phonebook.end());
  const std::wstring wide_entry(entry.begin(), entry.end());
  const DWORD result =
      RasSetCredentialsW(wide_phonebook.c_str(), wide_entry.c_str(), &system_record, FALSE);
  // The copy held the password.
  SecureZeroMemory(&system_record, sizeof system_record);
  return result;
}

}  // namespace nimo::platform::windows
