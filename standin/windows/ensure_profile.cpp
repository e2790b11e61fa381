/*
 * Picks or creates the VPN profile the ensure-profile script would settle on for a server, and
 * returns its name or the cmdlet error that would end the script. existing_profile searches the
 * client's current profiles, and ensure_profile adds an IKEv2 profile only when that search finds
 * nothing.
 */
#include "ensure_profile.h"

#include "platform/posix/phonebook_file.h"

namespace nimo::standin {
namespace {

using platform::posix::equal_ignoring_case;

// Two passes over one snapshot, both ignoring case: a profile matching the server by both name and
// address wins over an IKEv2 profile matching by address alone, wherever each stands in the list.
std::optional<VpnProfile> existing_profile(const VpnClient& client, const std::string& server) {
  const auto profiles = client.profiles();
  for (const auto& p : profiles) {
    if (equal_ignoring_case(p.name, server) && equal_ignoring_case(p.server_address, server)) {
      return p;
    }
  }
  for (const auto& p : profiles) {
    if (equal_ignoring_case(p.server_address, server) && p.tunnel_type == "Ikev2") return p;
  }
  return std::nullopt;
}

}  // namespace

CmdletError profile_not_found(const std::string& name) {
  return {"Get-VpnConnection : The VPN connection " + name +
              " cannot be found. : NotFound (HRESULT 0x80070490)",
          "ObjectNotFound: (" + name +
              ":root/Microsoft/...S_VpnConnection) [Get-VpnConnection], CimException"};
}

std::variant<std::string, CmdletError> ensure_profile(VpnClient& client,
                                                      const std::string& server) {
  if (auto chosen = existing_profile(client, server)) return chosen->name;
  if (auto refused = client.add_ikev2_profile(server, server)) {
    return CmdletError{"Add-VpnConnection : " + *refused,
                       "InvalidArgument: (" + server +
                           ":root/Microsoft/...S_VpnConnection) [Add-VpnConnection], CimException"};
  }
  // Read back by name, as the script does: when that fails, Get-VpnConnection's error ends the
  // script, and the added profile stays.
  const auto added = client.profile(server);
  if (!added) return profile_not_found(server);
  return added->name;
}

}  // namespace nimo::standin
