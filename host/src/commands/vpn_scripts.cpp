/*
 * Builds the PowerShell scripts of the VPN commands by joining fixed fragments with texts quoted
 * by powershell_quote, so names and servers enter only as literals. The status scripts print a
 * connection state or "Disconnected", the profile script prints a name, and the dial script throws
 * rasdial's output when its exit code is nonzero.
 */
#include "commands/vpn_scripts.h"

#include <initializer_list>

#include "commands/powershell.h"
#include "service_profile.h"

namespace nimo::commands {
namespace {

// Joins the fragments of a script in order.
std::string joined(std::initializer_list<std::string_view> fragments) {
  std::size_t size = 0;
  for (std::string_view fragment : fragments) size += fragment.size();
  std::string script;
  // Reserving the summed size lets the whole script be built in one allocation.
  script.reserve(size);
  for (std::string_view fragment : fragments) script.append(fragment);
  return script;
}

std::string service_address_pattern() {
  // The leading * makes the -like pattern match any address that ends with the service's suffix.
  std::string pattern = "*";
  pattern.append(service_profile::vpn_server_suffix);
  return powershell_quote(pattern);
}

}  // namespace

std::string status_by_name_script(std::string_view name) {
  return joined({"$vpn=Get-VpnConnection -Name ", powershell_quote(name),
                 " -ErrorAction SilentlyContinue; "
                 "if($vpn){$vpn.ConnectionStatus}else{'Disconnected'}"});
}

std::string service_status_script() {
  return joined(
      {"$vpn=Get-VpnConnection | Where-Object {$_.ConnectionStatus -eq 'Connected' -and "
       "$_.ServerAddress -like ",
       service_address_pattern(),
       "} | Select-Object -First 1; if($vpn){$vpn.ConnectionStatus}else{'Disconnected'}"});
}

std::string ensure_profile_script(std::string_view server) {
  // The script prefers a profile whose name and address both equal the server, then any IKEv2
  // profile with that address, and only then adds one named after the server. The Stop preference
  // makes a failing Add-VpnConnection end the script with an error.
  const std::string s = powershell_quote(server);
  return joined(
      {"$ErrorActionPreference='Stop'; $profiles=Get-VpnConnection -ErrorAction "
       "SilentlyContinue; $vpn=$profiles | Where-Object {$_.Name -eq ",
       s, " -and $_.ServerAddress -eq ", s,
       "} | Select-Object -First 1; if(-not $vpn){$vpn=$profiles | Where-Object "
       "{$_.ServerAddress -eq ",
       s,
       " -and $_.TunnelType -eq 'Ikev2'} | Select-Object -First 1}; if(-not "
       "$vpn){Add-VpnConnection -Name ",
       s, " -ServerAddress ", s,
       " -TunnelType Ikev2 -EncryptionLevel Optional -AuthenticationMethod Eap "
       "-RememberCredential -Force | Out-Null; $vpn=Get-VpnConnection -Name ",
       s, "}; $vpn.Name"});
}

std::string dial_script(std::string_view name) {
  const std::string n = powershell_quote(name);
  // rasdial's lines are joined with newlines into the thrown message, so they become the script's
  // error text.
  return joined({"$result=& rasdial.exe ", n,
                 "; if($LASTEXITCODE -ne 0){throw ($result -join [Environment]::NewLine)}; "
                 "(Get-VpnConnection -Name ",
                 n, ").ConnectionStatus"});
}

std::string connected_profile_script() {
  return joined(
      {"$vpn=Get-VpnConnection | Where-Object {$_.ConnectionStatus -eq 'Connected' -and "
       "$_.ServerAddress -like ",
       service_address_pattern(), "} | Select-Object -First 1; if($vpn){$vpn.Name}"});
}

std::string hang_up_script(std::string_view name) {
  // Out-String gathers rasdial's lines into one text; its exit code is not checked here.
  return joined({"& rasdial.exe ", powershell_quote(name), " /disconnect | Out-String"});
}

}  // namespace nimo::commands
