#pragma once

#include "bridge/command_call.h"
#include "commands/active_profile.h"
#include "platform/operating_system.h"

namespace nimo::commands {

// Answers the seven bridge commands against `os` and `active`, returning true; any other name is
// left unanswered and gives false. Every handled call is answered once, before the return.
bool dispatch_command_with(bridge::CommandCall& call, platform::OperatingSystem& os,
                           ActiveProfile& active);

// The host's one record of the profile it connected last.
ActiveProfile& process_active_profile();

}  // namespace nimo::commands
