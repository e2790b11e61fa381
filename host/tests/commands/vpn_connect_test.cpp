/*
 * Tests the VPN connect, status and disconnect commands against the fake operating system, whose
 * PowerShell answers are routed by script. A connect checks the request, ensures a profile for the
 * server, stores the credentials in the user's phone book and then dials. It records the profile
 * name in ActiveProfile only once the dial reports Connected. Status and disconnect prefer that
 * recorded name and otherwise look for a connected profile of the service, and disconnect clears
 * the record only after a check shows the profile disconnected.
 */
#include <gtest/gtest.h>

#include "commands/vpn_commands.h"
#include "commands/vpn_request.h"
#include "commands/vpn_scripts.h"
#include "fake_operating_system.h"
#include "service_profile.h"

namespace nimo::commands {
namespace {

using nlohmann::json;
using testing::FakeOperatingSystem;
using testing::prints;

// Every allowed server ends in the service's suffix; server puts a short host name before it.
const std::string suffix(service_profile::vpn_server_suffix);
const std::string server = "de1" + suffix;

json request_for(std::string s, std::string user = "me@nimo.test", std::string pass = "pw") {
  return json{
      {"server", std::move(s)}, {"username", std::move(user)}, {"password", std::move(pass)}};
}

// Keys are tried in the given order and matched case-sensitively. A value that is not a string is
// skipped, an empty string still wins, and a request that is not an object yields nothing.
TEST(RequestString, TakesTheFirstKeyThatHoldsAString) {
  const std::vector<std::tuple<json, std::optional<std::string>>> cases = {
      {json{{"server", 5}, {"serverAddress", "b"}}, "b"},
      {json{{"server", "a"}, {"serverAddress", "b"}}, "a"},
      {json{{"hostname", "c"}, {"serverAddress", nullptr}}, "c"},
      {json{{"server", ""}, {"serverAddress", "b"}}, ""},
      {json{{"Server", "a"}}, std::nullopt},
      {json{{"server", json::array({"a"})}, {"server2", "x"}}, std::nullopt},
      {json("de1.vpn.nimo.test"), std::nullopt},
      {json(nullptr), std::nullopt},
      {json::array({"server", "a"}), std::nullopt},
  };
  for (const auto& [request, expected] : cases) {
    EXPECT_EQ(request_string(request, {"server", "serverAddress", "hostname"}), expected)
        << request.dump();
  }
}

// The host-name rule itself has its own table; these are the forms a page could try.
TEST(IsAllowedVpnServer, TakesAHostNameBeforeTheSuffix) {
  // longest is built so that, with the suffix, it is exactly 253 bytes. Three 63-byte labels and
  // their dots take 192 bytes and b's fill the rest, so one more b goes over.
  const std::string label63(63, 'a');
  std::string longest = label63 + "." + label63 + "." + label63 + ".";
  longest += std::string(253 - suffix.size() - longest.size(), 'b');
  // Upper case is accepted before the suffix but not inside it. Empty labels, labels starting or
  // ending with a hyphen, and labels over 63 bytes are refused. So is any slash, space, backslash,
  // quote or NUL, and anything after the suffix.
  const std::vector<std::pair<std::string, bool>> cases = {
      {server, true},
      {"DE-1.fra" + suffix, true},
      {longest + suffix, true},
      {longest + "b" + suffix, false},
      {std::string(64, 'a') + suffix, false},
      {suffix, false},
      {"." + suffix, false},
      {"a..b" + suffix, false},
      {"-x" + suffix, false},
      {"x-" + suffix, false},
      {"/phonebook:x" + suffix, false},
      {"/disconnect" + suffix, false},
      {"a b" + suffix, false},
      {"a\\b" + suffix, false},
      {"a\"b" + suffix, false},
      {"it's" + suffix, false},
      {std::string("a\0b", 3) + suffix, false},
      {"de1.VPN" + suffix.substr(4), false},
      {"", false},
      {"de1" + suffix + ".evil.test", false},
      {"de1" + suffix + ".", false},
  };
  for (const auto& [s, allowed] : cases) EXPECT_EQ(is_allowed_vpn_server(s), allowed) << s;
}

struct ConnectCase {
  const char* what;
  json request;
  std::string error;
};

// The request is checked in a fixed order: server key, user name key and password key, then the
// server rule, then credential sizes in UTF-8 bytes. The bad-server case with an empty user name
// shows the server rule runs first. No case may start any process.
TEST(VpnConnect, ChecksTheRequestInOrderBeforeTouchingWindows) {
  const std::string u254(254, 'u'), u255(255, 'u'), p512(512, 'p'), p513(513, 'p');
  std::string three_byte_name;
  for (int i = 0; i < 100; ++i) three_byte_name += "\u20AC";
  // The key user is read as a user name, so only the password is reported missing. The 100 euro
  // signs are 300 UTF-8 bytes, over the 254-byte limit though only 100 characters.
  const std::vector<ConnectCase> cases = {
      {"null", json(nullptr), "VPN server is missing."},
      {"text", json("x"), "VPN server is missing."},
      {"number", json(3), "VPN server is missing."},
      {"array", json::array(), "VPN server is missing."},
      {"no user name nor password", json{{"server", server}}, "VPN username is missing."},
      {"no password", json{{"server", server}, {"user", "u"}}, "VPN password is missing."},
      {"bad server and empty user name", request_for("x.evil.test", ""),
       "The VPN server address is not allowed."},
      {"empty server", request_for(""), "The VPN server address is not allowed."},
      {"server with a double quote", request_for("a\" /phonebook:x" + suffix),
       "The VPN server address is not allowed."},
      {"server that is a rasdial switch", request_for("/disconnect" + suffix),
       "The VPN server address is not allowed."},
      {"server holding U+0000", request_for(std::string("a\0b", 3) + suffix),
       "The VPN server address is not allowed."},
      {"empty user name", request_for(server, ""), "The VPN credentials are invalid."},
      {"empty password", request_for(server, "u", ""), "The VPN credentials are invalid."},
      {"user name of 255 bytes", request_for(server, u255), "The VPN credentials are invalid."},
      {"password of 513 bytes", request_for(server, "u", p513), "The VPN credentials are invalid."},
      {"300-byte user name of 100 characters", request_for(server, three_byte_name),
       "The VPN credentials are invalid."},
  };
  for (const auto& c : cases) {
    FakeOperatingSystem os;
    ActiveProfile active;
    const auto result = vpn_connect(os, active, c.request);
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(result.failure().text, c.error) << c.what;
    EXPECT_TRUE(os.runs.empty()) << c.what;
  }
  // The largest accepted sizes go on to the profile step.
  FakeOperatingSystem os;
  os.powershell = [](const std::string&) { return prints("P"); };
  ActiveProfile active;
  // A 254-byte user name and a 256-byte password pass the checks; two runs mean the profile script
  // and the dial both ran.
  vpn_connect(os, active, request_for(server, u254, std::string(256, 'p')));
  EXPECT_EQ(os.runs.size(), 2u);
}

// PowerShell answering by script: ensure prints `profile`, dial prints `dial_output`.
void answer_scripts(FakeOperatingSystem& os, std::string profile, platform::RunOutcome dial,
                    std::string status = "Disconnected", std::string connected_profile = "") {
  // Scripts are told apart by prefix: the ensure-profile script, the dial, then the hang-up. Next
  // come scripts containing the profile-name query, and every other script is a status query that
  // gets status.
  os.powershell = [=](const std::string& script) -> platform::RunOutcome {
    if (script.rfind("$ErrorActionPreference", 0) == 0) return prints(profile);
    if (script.rfind("$result=& rasdial.exe", 0) == 0) return dial;
    if (script.rfind("& rasdial.exe", 0) == 0) return prints("Command completed successfully.\r\n");
    if (script.find("if($vpn){$vpn.Name}") != std::string::npos) return prints(connected_profile);
    return prints(status);
  };
}

TEST(VpnConnect, StoresTheCredentialsForTheProfileAndDialsIt) {
  FakeOperatingSystem os;
  ActiveProfile active;
  answer_scripts(os, "Nimo DE", prints("Connected\r\n"));
  // The password holds a character above the basic plane, so it is checked as a surrogate pair in
  // the record and as absent from every script.
  const auto result = vpn_connect(os, active, request_for(server, "me@nimo.test", "p\U0001F600"));
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.value().connected);
  EXPECT_EQ(result.value().message, "Connected");
  EXPECT_EQ(active.get(), "Nimo DE");
  ASSERT_EQ(os.runs.size(), 2u);
  EXPECT_EQ(os.runs[0].script(), ensure_profile_script(server));
  EXPECT_EQ(os.runs[1].script(), dial_script("Nimo DE"));
  // Credentials reach Windows only through the phone book call, never inside a PowerShell command
  // line.
  for (const auto& run : os.runs) EXPECT_EQ(run.script().find("p\U0001F600"), std::string::npos);
  ASSERT_EQ(os.phonebook_calls.size(), 1u);
  const auto& call = os.phonebook_calls[0];
  // Entry and phone book path are NUL-terminated UTF-16. The path is the fake's default APPDATA
  // followed by the user phone book's relative path.
  EXPECT_EQ(call.entry, std::u16string(u"Nimo DE\0", 8));
  std::u16string phonebook =
      u"C:\\Users\\nimo\\AppData\\Roaming\\Microsoft\\Network\\Connections\\Pbk\\rasphone.pbk";
  phonebook.push_back(u'\0');
  EXPECT_EQ(call.phonebook, phonebook);
  EXPECT_EQ(call.record.dwSize, 1068u);
  EXPECT_EQ(call.record.dwMask, 3u);
  EXPECT_EQ(std::u16string(call.record.szUserName.data()), u"me@nimo.test");
  EXPECT_EQ(std::u16string(call.record.szPassword.data()), (std::u16string{u'p', 0xD83D, 0xDE00}));
}

struct FailureCase {
  const char* what;
  std::string profile;
  platform::RunOutcome dial;
  std::uint32_t phonebook_result;
  std::optional<std::string> appdata;
  json request;
  std::string error;
  std::size_t runs;
};

// Each case fails at a different step after the request checks. runs shows whether the dial was
// reached, and in every case the name recorded before the connect survives.
TEST(VpnConnect, FailuresOfLaterStepsKeepTheRecordedProfile) {
  // The 300-byte password passes the 512-byte request limit but not the 256-unit record field.
  const std::vector<FailureCase> cases = {
      {"no profile name", "", prints("Connected"), 0, "C:\\A", request_for(server),
       "Windows did not return a VPN profile name.", 1},
      {"profile name with a double quote", "x\" /phonebook:evil", prints("Connected"), 0, "C:\\A",
       request_for(server), "Windows returned an unusable VPN profile name.", 1},
      {"password too long for the record", "P", prints("Connected"), 0, "C:\\A",
       request_for(server, "u", std::string(300, 'p')), "A VPN credential is too long for Windows.",
       1},
      {"APPDATA unset", "P", prints("Connected"), 0, std::nullopt, request_for(server),
       "Windows APPDATA is unavailable.", 1},
      {"phone book refuses", "P", prints("Connected"), 623, "C:\\A", request_for(server),
       "Windows could not store VPN credentials (error 623).", 1},
      {"rasdial refuses", "P", testing::fails_with(1, "Remote Access error 691 - denied"), 0,
       "C:\\A", request_for(server), "Remote Access error 691 - denied", 2},
  };
  for (const auto& c : cases) {
    FakeOperatingSystem os;
    os.appdata = c.appdata;
    os.phonebook_result = c.phonebook_result;
    ActiveProfile active;
    active.set("Earlier");
    answer_scripts(os, c.profile, c.dial);
    const auto result = vpn_connect(os, active, c.request);
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(result.failure().text, c.error) << c.what;
    EXPECT_EQ(os.runs.size(), c.runs) << c.what;
    EXPECT_EQ(active.get(), "Earlier") << c.what;
  }
}

// Connecting is a successful reply with connected false, and only a Connected dial updates the
// recorded name.
TEST(VpnConnect, ADialThatIsNotConnectedLeavesTheEarlierName) {
  FakeOperatingSystem os;
  ActiveProfile active;
  active.set("Earlier");
  answer_scripts(os, "P", prints("Connecting"));
  const auto result = vpn_connect(os, active, request_for(server));
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.value().connected);
  EXPECT_EQ(result.value().message, "Connecting");
  EXPECT_EQ(active.get(), "Earlier");
}

// Without a recorded name the service-wide status script is used; with one, that profile's status
// by name. Neither call changes the record.
TEST(VpnStatus, AsksForTheRecordedProfileOrElseTheService) {
  FakeOperatingSystem os;
  ActiveProfile active;
  answer_scripts(os, "P", prints("Connected"), "Connected");
  EXPECT_TRUE(vpn_status(os, active).value().connected);
  EXPECT_EQ(os.runs.back().script(), service_status_script());
  active.set("Nimo DE");
  EXPECT_TRUE(vpn_status(os, active).value().connected);
  EXPECT_EQ(os.runs.back().script(), status_by_name_script("Nimo DE"));
  EXPECT_EQ(active.get(), "Nimo DE");
}

TEST(VpnDisconnect, HangsUpTheRecordedOrTheServiceProfileAndChecksIt) {
  struct Case {
    const char* what;
    std::optional<std::string> recorded;
    std::string connected_profile;
    std::string status_after;
    std::optional<std::string> error;
    std::optional<std::string> recorded_after;
    std::vector<std::string> scripts;
  };
  // A recorded name is hung up directly, without asking for the service's profile. Otherwise the
  // connected service profile is looked up, and when there is none nothing more runs. A looked-up
  // name holding a double quote is refused before any hang-up. Each hang-up is followed by a
  // status check, and the record is cleared only when that check does not say Connected.
  const std::vector<Case> cases = {
      {"nothing to hang up",
       std::nullopt,
       "",
       "Disconnected",
       std::nullopt,
       std::nullopt,
       {connected_profile_script()}},
      {"the service's profile",
       std::nullopt,
       "Nimo DE",
       "Disconnected",
       std::nullopt,
       std::nullopt,
       {connected_profile_script(), hang_up_script("Nimo DE"), status_by_name_script("Nimo DE")}},
      {"the recorded profile",
       "Mine",
       "Other",
       "Disconnected",
       std::nullopt,
       std::nullopt,
       {hang_up_script("Mine"), status_by_name_script("Mine")}},
      {"hang-up that left it connected",
       "Mine",
       "",
       "Connected",
       "Windows could not disconnect the VPN.",
       "Mine",
       {hang_up_script("Mine"), status_by_name_script("Mine")}},
      {"service profile with a double quote",
       std::nullopt,
       "a\" /x",
       "Disconnected",
       "Windows returned an unusable VPN profile name.",
       std::nullopt,
       {connected_profile_script()}},
  };
  for (const auto& c : cases) {
    FakeOperatingSystem os;
    ActiveProfile active;
    if (c.recorded) active.set(*c.recorded);
    answer_scripts(os, "P", prints("Connected"), c.status_after, c.connected_profile);
    const auto result = vpn_disconnect(os, active);
    if (c.error) {
      ASSERT_FALSE(result.ok()) << c.what;
      EXPECT_EQ(result.failure().text, *c.error) << c.what;
    } else {
      ASSERT_TRUE(result.ok()) << c.what;
      EXPECT_FALSE(result.value().connected) << c.what;
    }
    EXPECT_EQ(active.get(), c.recorded_after) << c.what;
    std::vector<std::string> scripts;
    for (const auto& run : os.runs) scripts.push_back(run.script());
    EXPECT_EQ(scripts, c.scripts) << c.what;
  }
}

// Every script fails with exit code 1 and no error text, so the hang-up's generic failure text is
// returned and the record is kept.
TEST(VpnDisconnect, ARunnerFailureKeepsTheRecordedName) {
  FakeOperatingSystem os;
  ActiveProfile active;
  active.set("Mine");
  os.powershell = [](const std::string&) { return testing::fails_with(1, ""); };
  const auto result = vpn_disconnect(os, active);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.failure().text, "Windows rejected the VPN command.");
  EXPECT_EQ(active.get(), "Mine");
}

}  // namespace
}  // namespace nimo::commands
