#include <gtest/gtest.h>

#include <cstddef>

#include "platform/windows/windows_operating_system.h"

namespace nimo::platform::windows {
namespace {

// The record crosses to RasSetCredentialsW as raw bytes; these are the offsets Windows uses.
static_assert(sizeof(RasCredentials) == 1068);
static_assert(offsetof(RasCredentials, dwSize) == 0);
static_assert(offsetof(RasCredentials, dwMask) == 4);
static_assert(offsetof(RasCredentials, szUserName) == 8);
static_assert(offsetof(RasCredentials, szPassword) == 8 + 257 * 2);
static_assert(offsetof(RasCredentials, szDomain) == 8 + 2 * 257 * 2);

// Wine's Remote Access is a stub that refuses every call, so only the error path is observable
// here: the call reaches the system and its code comes back unchanged.
TEST(WindowsPhonebook, HandsTheSystemsRefusalBack) {
  RasCredentials record;
  record.dwSize = 1068;
  record.dwMask = 3;
  for (std::size_t i = 0; i < 4; ++i) record.szUserName[i] = u"user"[i];
  for (std::size_t i = 0; i < 6; ++i) record.szPassword[i] = u"secret"[i];
  WindowsOperatingSystem system;
  const auto result = system.set_phonebook_credentials(
      u"C:\\users\\nimo\\AppData\\Roaming\\Microsoft\\Network\\Connections\\Pbk\\rasphone.pbk",
      u"vpn1.example.com", record);
  EXPECT_NE(result, 0u);
}

}  // namespace
}  // namespace nimo::platform::windows
