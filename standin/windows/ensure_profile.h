#pragma once

#include <string>
#include <variant>

#include "vpn_client.h"

namespace nimo::standin {

// A cmdlet's terminating error: its message and PowerShell's category line for it.
struct CmdletError {
  std::string message;
  std::string category;
};

// The ensure-profile script under $ErrorActionPreference='Stop': the profile named after the
// server with that address, else the first IKEv2 profile with that address, else a new profile
// added and read back by name. Gives the chosen profile's name, or the error that ends the script.
std::variant<std::string, CmdletError> ensure_profile(VpnClient& client, const std::string& server);

// Get-VpnConnection -Name for a profile that isn't there.
CmdletError profile_not_found(const std::string& name);

}  // namespace nimo::standin
