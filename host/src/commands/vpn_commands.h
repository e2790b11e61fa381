#pragma once

#include <nlohmann/json.hpp>

#include "commands/active_profile.h"
#include "commands/replies.h"
#include "commands/result.h"
#include "platform/operating_system.h"

namespace nimo::commands {

// The connection state of the profile this host connected, or else of the service's first
// connected profile.
Result<VpnStatus> vpn_status(platform::OperatingSystem& os, const ActiveProfile& active);

// Finds or adds the profile of the requested server, stores the sign-in for it, dials it and
// remembers it when the dial reports connected.
Result<VpnStatus> vpn_connect(platform::OperatingSystem& os, ActiveProfile& active,
                              const nlohmann::json& request);

// Hangs up the profile this host connected, or else the service's connected profile, and
// checks that it is no longer connected.
Result<VpnStatus> vpn_disconnect(platform::OperatingSystem& os, ActiveProfile& active);

}  // namespace nimo::commands
