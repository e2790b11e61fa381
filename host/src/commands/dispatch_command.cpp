/*
 * Binds the command dispatcher to the process's operating system and its single record of the last
 * connected profile.
 */
#include "commands/dispatch_command.h"

#include "commands/command_dispatcher.h"

namespace nimo {

bool dispatch_command(bridge::CommandCall& call) {
  return commands::dispatch_command_with(call, platform::operating_system(),
                                         commands::process_active_profile());
}

}  // namespace nimo
