/*
 * Carries out the three VPN commands by building PowerShell scripts, running them through the
 * operating system and turning their output into a VpnStatus. Connect checks the page's texts,
 * finds or adds a profile, stores the sign-in in the phone book, dials, and records the profile in
 * ActiveProfile only when the dial reports connected. Disconnect uses that record or asks Windows
 * for a connected profile, hangs up, asks again, and clears the record only once Windows no longer
 * reports it connected. The first failing step's text is returned as the Failure.
 */
#include "commands/vpn_commands.h"

#include "commands/credential_limits.h"
#include "commands/powershell.h"
#include "commands/secure_erase.h"
#include "commands/vpn_credentials.h"
#include "commands/vpn_request.h"
#include "commands/vpn_scripts.h"

namespace nimo::commands {
namespace {

// A profile name that Windows printed goes back into a script as a literal, and from there to
// rasdial's command line, where a double quote would end its argument and start another.
Status check_profile_name(const std::string& name) {
  // Only a double quote is refused; every other character reaches the scripts through
  // powershell_quote.
  if (name.find('"') != std::string::npos) {
    return fail("Windows returned an unusable VPN profile name.");
  }
  return std::nullopt;
}

Result<std::string> ensure_vpn_profile(platform::OperatingSystem& os, const std::string& server) {
  auto output = run_powershell(os, ensure_profile_script(server));
  // Returning the Result as it is passes the PowerShell failure through unchanged.
  if (!output.ok()) return output;
  // run_powershell trims its output, so a script that prints only white space counts as giving no
  // name.
  if (output.value().empty()) return fail("Windows did not return a VPN profile name.");
  if (auto refused = check_profile_name(output.value())) return *refused;
  return output;
}

Result<std::string> dial_vpn_profile(platform::OperatingSystem& os, const std::string& name) {
  return run_powershell(os, dial_script(name));
}

Result<std::string> hang_up_vpn_profile(platform::OperatingSystem& os, const std::string& name) {
  return run_powershell(os, hang_up_script(name));
}

}  // namespace

Result<VpnStatus> vpn_status(platform::OperatingSystem& os, const ActiveProfile& active) {
  const std::optional<std::string> name = active.get();
  // With no remembered profile, the first connected profile of the service is reported instead,
  // even one this host did not record.
  auto output = run_powershell(os, name ? status_by_name_script(*name) : service_status_script());
  if (!output.ok()) return output.failure();
  const bool connected = output_reports_connected(output.value());
  // The whole trimmed output, for example "Connected", becomes the message; it is moved out only
  // after connected has been read from it.
  return VpnStatus{connected, std::move(output).value()};
}

Result<VpnStatus> vpn_connect(platform::OperatingSystem& os, ActiveProfile& active,
                              const nlohmann::json& request) {
  VpnConnectRequest texts = read_vpn_connect_request(request);
  // The password is held only for this call.
  struct PasswordEraser {
    std::optional<std::string>& password;
    // Declared before the first return, so every exit below, the early failures included,
    // overwrites the password copied out of the request.
    ~PasswordEraser() {
      if (password) secure_erase(*password);
    }
  } erase_password{texts.password};

  if (!texts.server) return fail("VPN server is missing.");
  if (!texts.username) return fail("VPN username is missing.");
  if (!texts.password) return fail("VPN password is missing.");
  // The server is checked before it reaches any script or the phone book.
  if (!is_allowed_vpn_server(*texts.server)) {
    return fail("The VPN server address is not allowed.");
  }
  if (!credentials_within_limits(*texts.username, *texts.password)) {
    return fail("The VPN credentials are invalid.");
  }
  auto profile = ensure_vpn_profile(os, *texts.server);
  if (!profile.ok()) return profile.failure();
  const std::string& name = profile.value();
  if (auto failed = store_vpn_credentials(os, name, *texts.username, *texts.password)) {
    return *failed;
  }
  auto dialled = dial_vpn_profile(os, name);
  if (!dialled.ok()) return dialled.failure();
  const bool connected = output_reports_connected(dialled.value());
  // A dial that ran but does not report connected still returns its status with connected false
  // and leaves the remembered profile as it was.
  if (connected) active.set(name);
  return VpnStatus{connected, std::move(dialled).value()};
}

Result<VpnStatus> vpn_disconnect(platform::OperatingSystem& os, ActiveProfile& active) {
  std::optional<std::string> name = active.get();
  if (!name) {
    // The script prints nothing when no profile of the service is connected, which gives an empty
    // name here.
    auto found = run_powershell(os, connected_profile_script());
    if (!found.ok()) return found.failure();
    name = std::move(found).value();
  }
  // Nothing to hang up counts as success.
  if (name->empty()) return VpnStatus{false, "Disconnected"};
  // Checked here too: both a remembered name and one just printed by Windows go to rasdial.
  if (auto refused = check_profile_name(*name)) return *refused;
  auto hung_up = hang_up_vpn_profile(os, *name);
  if (!hung_up.ok()) return hung_up.failure();
  // rasdial's hang-up reports its own failures only in its text; ask Windows instead.
  auto still = run_powershell(os, status_by_name_script(*name));
  if (!still.ok()) return still.failure();
  if (output_reports_connected(still.value())) {
    return fail("Windows could not disconnect the VPN.");
  }
  // Cleared only after the recheck, so a failed hang-up keeps the remembered profile for the next
  // status or disconnect.
  active.clear();
  return VpnStatus{false, std::move(hung_up).value()};
}

}  // namespace nimo::commands
