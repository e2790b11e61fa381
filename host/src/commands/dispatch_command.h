#pragma once

#include "bridge/command_call.h"

namespace nimo {

// The application's command handler: answers the seven bridge commands and returns true, or
// returns false, leaving the call unanswered, for any other name.
bool dispatch_command(bridge::CommandCall& call);

}  // namespace nimo
