/*
 * Tests the command dispatcher through dispatch_command_with. They cover which names it takes, the
 * exact rejection texts for bad arguments, that bad arguments stop a command before it touches the
 * operating system, and the JSON form of replies. Each call wraps the name and payload in a
 * CommandCall whose reply callback counts replies and keeps the last one. Calls within one test
 * may share a FakeOperatingSystem and an ActiveProfile, so state such as saved credentials carries
 * over from one call to the next.
 */
#include <gtest/gtest.h>

#include <optional>

#include "commands/command_dispatcher.h"
#include "fake_operating_system.h"
#include "service_profile.h"

namespace nimo::commands {
namespace {

using nlohmann::json;
using testing::FakeOperatingSystem;

// What one dispatch produced: whether the dispatcher claimed the name, how many times it replied,
// and the last reply.
struct Answer {
  bool handled = false;
  int replies = 0;
  bridge::Reply reply;
};

Answer call(FakeOperatingSystem& os, ActiveProfile& active, std::string name,
            bridge::Payload payload) {
  Answer answer;
  // Counting replies lets tests check that a handled command replies exactly once and an unhandled
  // one never replies.
  bridge::CommandCall command{std::move(name), std::move(payload), [&](bridge::Reply reply) {
                                ++answer.replies;
                                answer.reply = std::move(reply);
                              }};
  answer.handled = dispatch_command_with(command, os, active);
  return answer;
}

// A fresh fake system and profile for each call, for checks where no state needs to carry over.
Answer call(std::string name, bridge::Payload payload) {
  FakeOperatingSystem os;
  ActiveProfile active;
  return call(os, active, std::move(name), std::move(payload));
}

// A rejection carries its message as a JSON string; this checks that the reply was not resolved
// and returns the decoded text.
std::string rejection(const Answer& answer) {
  EXPECT_FALSE(answer.reply.resolved);
  return json::parse(answer.reply.json).get<std::string>();
}

// Matching is exact. A change of case, a space before or after, a prefix, or a name in another
// style is not handled and gets no reply. An empty object is enough for each of the seven names to
// be handled and answered once, whether that answer resolves or rejects.
TEST(CommandNames, OnlyTheSevenExactNamesAreHandled) {
  for (const char* name : {"VPN_STATUS", "vpn_status ", " vpn_status", "Vpn_Status", "",
                           "vpn_statu", "plugin:event|listen", "open-external"}) {
    const Answer answer = call(name, json::object());
    EXPECT_FALSE(answer.handled) << '"' << name << '"';
    EXPECT_EQ(answer.replies, 0) << '"' << name << '"';
  }
  for (const char* name : {"vpn_status", "vpn_connect", "vpn_disconnect", "save_login_credentials",
                           "load_login_credentials", "clear_login_credentials", "open_external"}) {
    const Answer answer = call(name, json::object());
    EXPECT_TRUE(answer.handled) << name;
    EXPECT_EQ(answer.replies, 1) << name;
  }
}

struct ArgumentCase {
  const char* what;
  std::string command;
  bridge::Payload payload;
  std::string expected;
};

// Each text has the form "invalid args `KEY` for command `CMD`: CAUSE", naming the first key that
// failed. A JSON payload that is not an object reads like one missing the key, while a bytes
// payload has a cause of its own.
TEST(ArgumentErrors, NameTheKeyTheCommandAndTheCause) {
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  // Keys are checked in order, so save_login_credentials reports username before password even
  // when both are wrong. Numbers print in full decimal with ".0" on whole floating values, so 1e20
  // shows as 100000000000000000000.0 and 1e-7 as 0.0000001.
  const std::vector<ArgumentCase> cases = {
      {"missing key", "open_external", json::object(),
       "invalid args `url` for command `open_external`: command open_external missing required "
       "key url"},
      {"payload not an object", "open_external", json::array({"https://x"}),
       "invalid args `url` for command `open_external`: command open_external missing required "
       "key url"},
      {"null", "open_external", json{{"url", nullptr}},
       "invalid args `url` for command `open_external`: invalid type: null, expected a string"},
      {"boolean", "open_external", json{{"url", true}},
       "invalid args `url` for command `open_external`: invalid type: boolean `true`, expected a "
       "string"},
      {"integer", "open_external", json{{"url", 5}},
       "invalid args `url` for command `open_external`: invalid type: integer `5`, expected a "
       "string"},
      {"negative integer", "open_external", json{{"url", -12}},
       "invalid args `url` for command `open_external`: invalid type: integer `-12`, expected a "
       "string"},
      {"floating point", "open_external", json::parse(R"({"url":1.5})"),
       "invalid args `url` for command `open_external`: invalid type: floating point `1.5`, "
       "expected a string"},
      {"whole floating point", "open_external", json::parse(R"({"url":2.0})"),
       "invalid args `url` for command `open_external`: invalid type: floating point `2.0`, "
       "expected a string"},
      {"large floating point", "open_external", json::parse(R"({"url":1e20})"),
       "invalid args `url` for command `open_external`: invalid type: floating point "
       "`100000000000000000000.0`, expected a string"},
      {"small floating point", "open_external", json::parse(R"({"url":1e-7})"),
       "invalid args `url` for command `open_external`: invalid type: floating point "
       "`0.0000001`, expected a string"},
      {"sequence", "open_external", json{{"url", json::array()}},
       "invalid args `url` for command `open_external`: invalid type: sequence, expected a "
       "string"},
      {"map", "open_external", json{{"url", json::object()}},
       "invalid args `url` for command `open_external`: invalid type: map, expected a string"},
      {"bytes payload", "open_external", bytes,
       "invalid args `url` for command `open_external`: command open_external expected a value "
       "for key url but the IPC call used a bytes payload"},
      {"request missing", "vpn_connect", json::object(),
       "invalid args `request` for command `vpn_connect`: command vpn_connect missing required "
       "key request"},
      {"request in a bytes payload", "vpn_connect", bytes,
       "invalid args `request` for command `vpn_connect`: command vpn_connect expected a value "
       "for key request but the IPC call used a bytes payload"},
      {"username before password", "save_login_credentials", json{{"password", "p"}},
       "invalid args `username` for command `save_login_credentials`: command "
       "save_login_credentials missing required key username"},
      {"username null, password a number", "save_login_credentials",
       json{{"username", nullptr}, {"password", 5}},
       "invalid args `username` for command `save_login_credentials`: invalid type: null, "
       "expected a string"},
      {"password checked after username", "save_login_credentials",
       json{{"username", "u@x"}, {"password", false}},
       "invalid args `password` for command `save_login_credentials`: invalid type: boolean "
       "`false`, expected a string"},
      {"keys are case-sensitive", "open_external", json{{"URL", "https://x"}},
       "invalid args `url` for command `open_external`: command open_external missing required "
       "key url"},
  };
  for (const auto& c : cases) {
    const Answer answer = call(c.command, c.payload);
    EXPECT_TRUE(answer.handled) << c.what;
    EXPECT_EQ(rejection(answer), c.expected) << c.what;
  }
}

// Three invalid calls against one shared fake: none of them ran a process, opened a link or stored
// a credential.
TEST(ArgumentErrors, StopTheBodyFromRunning) {
  FakeOperatingSystem os;
  ActiveProfile active;
  call(os, active, "vpn_connect", json::object());
  call(os, active, "open_external", json{{"url", 1}});
  call(os, active, "save_login_credentials", json{{"username", "a"}});
  EXPECT_TRUE(os.runs.empty());
  EXPECT_TRUE(os.opened_urls.empty());
  EXPECT_TRUE(os.credentials.empty());
}

// The commands that take no arguments ignore payloads of every shape, including null, an array and
// bytes. The status message carries the text the fake PowerShell printed.
TEST(CommandsWithoutArguments, IgnoreWhateverPayloadComes) {
  const std::vector<bridge::Payload> payloads = {json::object(), json{{"anything", 1}},
                                                 json(nullptr), json::array(),
                                                 std::vector<std::uint8_t>{9}};
  for (const auto& payload : payloads) {
    FakeOperatingSystem os;
    os.powershell = [](const std::string&) { return testing::prints("Disconnected"); };
    ActiveProfile active;
    const Answer status = call(os, active, "vpn_status", payload);
    EXPECT_TRUE(status.reply.resolved);
    EXPECT_EQ(status.reply.json, R"({"connected":false,"message":"Disconnected"})");
    EXPECT_TRUE(call(os, active, "load_login_credentials", payload).reply.resolved);
    EXPECT_TRUE(call(os, active, "clear_login_credentials", payload).reply.resolved);
  }
}

// The printed text goes into message escaped only where JSON requires it: quotes, backslash and
// tab. The sequence </script> and non-ASCII letters pass through unchanged, and this text still
// gives connected false.
TEST(Replies, AreCompactJsonWithKeysInOrderAndStandardEscaping) {
  FakeOperatingSystem os;
  ActiveProfile active;
  os.powershell = [](const std::string&) {
    return testing::prints("Connected \"quoted\" </script> \\ \t ünï");
  };
  const Answer status = call(os, active, "vpn_status", json::object());
  EXPECT_EQ(status.reply.json,
            "{\"connected\":false,\"message\":\"Connected \\\"quoted\\\" </script> \\\\ \\t "
            "ünï\"}");

  // Nothing has been saved yet, so the load resolves to null; after the save, the same shared fake
  // returns the pair with its keys in username, password order.
  EXPECT_EQ(call(os, active, "load_login_credentials", json::object()).reply.json, "null");
  const Answer saved = call(os, active, "save_login_credentials",
                            json{{"username", "me@x.test"}, {"password", "p\"w"}});
  EXPECT_EQ(saved.reply.json, "null");
  EXPECT_TRUE(saved.reply.resolved);
  EXPECT_EQ(call(os, active, "load_login_credentials", json::object()).reply.json,
            R"({"username":"me@x.test","password":"p\"w"})");
}

// Arguments of the right type but with unusable values get past the argument checks and are
// rejected with the command's own message, not in the invalid args form.
TEST(Replies, BodyFailuresAreRejectedWithTheirOwnText) {
  const Answer empty_url = call("open_external", json{{"url", ""}});
  EXPECT_EQ(rejection(empty_url), "This external address is not allowed.");
  const Answer null_request = call("vpn_connect", json{{"request", nullptr}});
  EXPECT_EQ(rejection(null_request), "VPN server is missing.");
  const Answer bad_login =
      call("save_login_credentials", json{{"username", ""}, {"password", "x"}});
  EXPECT_EQ(rejection(bad_login), "Login credentials are invalid.");
}

// The extra key is ignored; the link reaches the system handler once and unchanged, and the reply
// resolves to null.
TEST(Replies, OpenExternalResolvesNullOnceStarted) {
  FakeOperatingSystem os;
  ActiveProfile active;
  const std::string url = std::string(service_profile::site_url_prefix) + "privacy";
  const Answer opened = call(os, active, "open_external", json{{"url", url}, {"other", 1}});
  EXPECT_TRUE(opened.reply.resolved);
  EXPECT_EQ(opened.reply.json, "null");
  EXPECT_EQ(os.opened_urls, std::vector<std::string>{url});
}

}  // namespace
}  // namespace nimo::commands
