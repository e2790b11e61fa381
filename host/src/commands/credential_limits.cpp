/*
 * Checks both lengths in bytes; an empty value on either side fails.
 */
#include "commands/credential_limits.h"

namespace nimo::commands {

bool credentials_within_limits(std::string_view username, std::string_view password) {
  return !username.empty() && username.size() <= 254 && !password.empty() && password.size() <= 512;
}

}  // namespace nimo::commands
