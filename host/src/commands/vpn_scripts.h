#pragma once

#include <string>
#include <string_view>

namespace nimo::commands {

// The PowerShell scripts that drive Windows' VPN client. Outside texts enter them only as
// PowerShell literals.

// Prints the connection state of the profile `name`, or "Disconnected" when there is none.
std::string status_by_name_script(std::string_view name);
// Prints the state of the first connected profile of the service, or "Disconnected".
std::string service_status_script();
// Prints the name of the profile to use for `server`, adding an IKEv2 profile when none fits.
std::string ensure_profile_script(std::string_view server);
// Dials `name` with its stored credentials; throws rasdial's lines when it refuses, otherwise
// prints the profile's connection state.
std::string dial_script(std::string_view name);
// Prints the name of the first connected profile of the service, or nothing.
std::string connected_profile_script();
// Hangs up `name` and prints what rasdial printed.
std::string hang_up_script(std::string_view name);

}  // namespace nimo::commands
