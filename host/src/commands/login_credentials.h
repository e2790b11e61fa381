#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/replies.h"
#include "commands/result.h"
#include "platform/operating_system.h"

namespace nimo::commands {

// The target name of the one remembered sign-in in the credential store.
inline constexpr std::u16string_view login_credential_target = u"VPN Nimo Windows Login";

// 16-bit code units of a blob with an even length, low byte first.
std::u16string credential_blob_to_utf16(const std::vector<std::uint8_t>& blob);

Status save_login_credentials(platform::OperatingSystem& os, const std::string& username,
                              const std::string& password);
// The remembered sign-in, or nothing when none can be read.
std::optional<LoginCredentials> load_login_credentials(platform::OperatingSystem& os);
void clear_login_credentials(platform::OperatingSystem& os);

}  // namespace nimo::commands
