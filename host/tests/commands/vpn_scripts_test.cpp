/*
 * Checks the exact PowerShell text of each VPN script. Every name or server is embedded as a
 * single-quoted literal, so quotes, typographic quotes, $, backticks and line breaks stay inside
 * one literal.
 */
#include "commands/vpn_scripts.h"

#include <gtest/gtest.h>

#include "service_profile.h"

namespace nimo::commands {
namespace {

// Each awkward text with its literal, written out by hand.
const std::vector<std::pair<std::string, std::string>> awkward_texts = {
    {"de1.vpn.nimo.test", "'de1.vpn.nimo.test'"},
    {"O'Brien's", "'O''Brien''s'"},
    {"\u2018a\u2019b\u201Ac\u201B", "'\u2018\u2018a\u2019\u2019b\u201A\u201Ac\u201B\u201B'"},
    {"$env:PATH `$(calc)`", "'$env:PATH `$(calc)`'"},
    {"two\r\nlines", "'two\r\nlines'"},
    {"", "''"},
};

// A missing profile reads as Disconnected instead of raising an error.
TEST(VpnScripts, StatusByNameIsExact) {
  for (const auto& [text, literal] : awkward_texts) {
    EXPECT_EQ(status_by_name_script(text),
              "$vpn=Get-VpnConnection -Name " + literal +
                  " -ErrorAction SilentlyContinue; "
                  "if($vpn){$vpn.ConnectionStatus}else{'Disconnected'}");
  }
}

// The script first looks for a profile matching both name and server, then for any IKEv2 profile
// for the server. Only then does it add one named after the server, and its last statement prints
// the chosen profile's name.
TEST(VpnScripts, EnsureProfileQuotesTheServerAtAllSixPlaces) {
  for (const auto& [text, s] : awkward_texts) {
    EXPECT_EQ(ensure_profile_script(text),
              "$ErrorActionPreference='Stop'; $profiles=Get-VpnConnection -ErrorAction "
              "SilentlyContinue; $vpn=$profiles | Where-Object {$_.Name -eq " +
                  s + " -and $_.ServerAddress -eq " + s +
                  "} | Select-Object -First 1; if(-not $vpn){$vpn=$profiles | Where-Object "
                  "{$_.ServerAddress -eq " +
                  s +
                  " -and $_.TunnelType -eq 'Ikev2'} | Select-Object -First 1}; if(-not "
                  "$vpn){Add-VpnConnection -Name " +
                  s + " -ServerAddress " + s +
                  " -TunnelType Ikev2 -EncryptionLevel Optional -AuthenticationMethod Eap "
                  "-RememberCredential -Force | Out-Null; $vpn=Get-VpnConnection -Name " +
                  s + "}; $vpn.Name");
  }
}

// The dial throws the joined rasdial output when the exit code is not 0, so that text becomes the
// failure. Otherwise it prints the profile's connection status.
TEST(VpnScripts, DialAndHangUpAreExact) {
  for (const auto& [text, n] : awkward_texts) {
    EXPECT_EQ(dial_script(text),
              "$result=& rasdial.exe " + n +
                  "; if($LASTEXITCODE -ne 0){throw ($result -join [Environment]::NewLine)}; "
                  "(Get-VpnConnection -Name " +
                  n + ").ConnectionStatus");
    EXPECT_EQ(hang_up_script(text), "& rasdial.exe " + n + " /disconnect | Out-String");
  }
}

// Both service-wide scripts pick the first connected profile whose server address matches a
// wildcard ending in the service suffix.
TEST(VpnScripts, ServiceWideScriptsMatchTheSuffix) {
  const std::string pattern = "'*" + std::string(service_profile::vpn_server_suffix) + "'";
  EXPECT_EQ(service_status_script(),
            "$vpn=Get-VpnConnection | Where-Object {$_.ConnectionStatus -eq 'Connected' -and "
            "$_.ServerAddress -like " +
                pattern +
                "} | Select-Object -First 1; if($vpn){$vpn.ConnectionStatus}else{'Disconnected'}");
  EXPECT_EQ(connected_profile_script(),
            "$vpn=Get-VpnConnection | Where-Object {$_.ConnectionStatus -eq 'Connected' -and "
            "$_.ServerAddress -like " +
                pattern + "} | Select-Object -First 1; if($vpn){$vpn.Name}");
}

}  // namespace
}  // namespace nimo::commands
