#pragma once

// Remote Access credential records as a caller fills them in, for the phone-book tests.
#include <algorithm>
#include <string>

#include "commands/unicode_text.h"
#include "platform/operating_system.h"

namespace nimo::testing {

// A record with user name and password set (mask 3), each in UTF-16 as the caller passes it.
inline platform::RasCredentials record_for(const std::string& user, const std::string& password) {
  platform::RasCredentials record{};
  record.dwSize = sizeof record;
  record.dwMask = 3;
  const std::u16string u = commands::utf8_to_utf16(user);
  const std::u16string p = commands::utf8_to_utf16(password);
  std::copy(u.begin(), u.end(), record.szUserName.begin());
  std::copy(p.begin(), p.end(), record.szPassword.begin());
  return record;
}

// A text as the record's NUL-terminated wide field.
inline std::u16string terminated(const std::string& text) {
  std::u16string wide = commands::utf8_to_utf16(text);
  wide.push_back(u'\0');
  return wide;
}

}  // namespace nimo::testing
