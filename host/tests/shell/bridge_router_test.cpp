/*
 * Tests the bridge router and its message codec. The router takes a raw page message, the URI of
 * the sending page and a frame name, checks access, decodes the message, and passes the call to a
 * command handler or to the built-in services. It then answers through a reply callback, and these
 * tests expect one answer for each message. The fixture builds one app context, a fake window and
 * the built-in services into a router whose handler records every command name it is given, so a
 * test can tell which calls got past the access check. Further tests cover decoding, size and
 * depth limits, reading the command name early, erasing payloads, sender keys and reply encoding.
 */
#include "shell/bridge_router.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_context/app_context.h"
#include "shell/bridge_messages.h"

namespace nimo::shell {
namespace {

using nlohmann::json;

// Keeps the title in a public field so a test can read it directly after the calls, for example to
// confirm that a refused set_title left the starting value in place.
class FakeWindow : public WindowControl {
 public:
  std::string title() const override { return title_; }
  void set_title(const std::string& t) override { title_ = t; }
  std::string title_ = "VPN Nimo";
};

struct Fixture {
  // Built from an empty asset table, because these tests need only the context's access_control
  // and never serve a page.
  AppContext context = build_app_context(assets::AssetTable{});
  FakeWindow window;
  // The services hold the window by pointer. Declaring window before services makes it outlive
  // them, since members are destroyed in reverse order.
  BuiltinServices services{context, &window};
  std::vector<std::string> handled;
  // The name is recorded before any branch, so handled lists every call that reached the handler.
  // Returning true claims the call: vpn_status responds, silent claims but never responds, and
  // throws raises. Returning false lets the router report the command as not found.
  BridgeRouter router{*context.access_control, services, [this](bridge::CommandCall& call) {
                        handled.push_back(call.name);
                        if (call.name == "vpn_status") {
                          call.respond(bridge::Reply::resolve(R"({"connected":true})"));
                          return true;
                        }
                        if (call.name == "silent") return true;  // breaks its promise
                        if (call.name == "throws") throw std::runtime_error("boom");
                        return false;
                      }};

  // The router answers synchronously here, and the callback must fire exactly once before
  // router.submit returns. If no answer arrives, reply stays empty and json::parse throws, which
  // fails the test.
  json submit(const json& message, const std::string& uri = "nimo://app/index.html") {
    std::string reply;
    int answers = 0;
    router.submit(message.dump(), uri, "main", [&](std::string text) {
      reply = std::move(text);
      ++answers;
    });
    EXPECT_EQ(answers, 1);
    return json::parse(reply);
  }
};

// These two helpers build the reply envelope the router produces: ok carries value and err carries
// error text.
json ok(const json& value) { return {{"ok", true}, {"value", value}}; }
json err(const std::string& text) { return {{"ok", false}, {"error", text}}; }

TEST(BridgeRouter, AnswersEveryMessageOnceWithTheRightReply) {
  Fixture f;
  struct Case {
    json message;
    std::string uri;
    json reply;
  };
  // In order, these cases cover: a name with a trailing space, which reaches the handler but is
  // not found; built-in services that answer without the handler; set_title and log writes refused
  // by the ACL; URIs that differ from the private origin in scheme, host or port, or are empty,
  // refused; and a non-string cmd, a missing cmd and a byte value of 300 (too large for a byte),
  // all malformed.
  const std::vector<Case> cases{
      {{{"cmd", "vpn_status"}, {"args", json::object()}},
       "nimo://app/index.html",
       ok({{"connected", true}})},
      {{{"cmd", "vpn_status"}}, "nimo://app/#/tabs", ok({{"connected", true}})},
      {{{"cmd", "vpn_status "}, {"args", json::object()}},
       "nimo://app/",
       err("Command vpn_status  not found")},
      {{{"cmd", "silent"}}, "nimo://app/", err("Command silent gave no answer")},
      {{{"cmd", "throws"}}, "nimo://app/", err("Command throws failed: boom")},
      {{{"cmd", "plugin:app|version"}}, "nimo://app/", ok("0.1.10")},
      {{{"cmd", "plugin:window|title"}}, "nimo://app/", ok("VPN Nimo")},
      {{{"cmd", "plugin:window|set_title"}, {"args", {{"value", "x"}}}},
       "nimo://app/",
       err("Command plugin:window|set_title not allowed by ACL")},
      {{{"cmd", "plugin:log|write"}},
       "nimo://app/",
       err("Command plugin:log|write not allowed by ACL")},
      {{{"cmd", "vpn_status"}},
       "https://evil.example/",
       err("Command vpn_status not allowed by ACL")},
      {{{"cmd", "vpn_status"}}, "nimo://app.evil/", err("Command vpn_status not allowed by ACL")},
      {{{"cmd", "vpn_status"}}, "nimo://app:8080/", err("Command vpn_status not allowed by ACL")},
      {{{"cmd", "vpn_status"}}, "", err("Command vpn_status not allowed by ACL")},
      {{{"cmd", 5}}, "nimo://app/", err("malformed bridge message")},
      {{{"args", json::object()}}, "nimo://app/", err("malformed bridge message")},
      {{{"cmd", "vpn_status"}, {"bytes", {1, 300}}},
       "nimo://app/",
       err("malformed bridge message")},
  };
  // The streamed message and URI name the failing case, because EXPECT_EQ continues through the
  // whole table.
  for (const Case& c : cases) {
    EXPECT_EQ(f.submit(c.message, c.uri), c.reply) << c.message.dump() << " from " << c.uri;
  }
  // The refused set_title case passed value "x". The title still holding its initial value proves
  // the ACL stopped that call before it reached the window.
  EXPECT_EQ(f.window.title_, "VPN Nimo");
  // Refused and malformed calls never reached the handler.
  EXPECT_EQ(f.handled, (std::vector<std::string>{"vpn_status", "vpn_status", "vpn_status ",
                                                 "silent", "throws"}));
}

// The handler for "first" submits "second" to the same router while it is still running. The
// events show "second" starting only after "first" has ended, so a nested submit is queued rather
// than run inline. The replies arrive in the same order.
TEST(BridgeRouter, ACallMadeWhileAnotherRunsWaitsForIt) {
  Fixture f;
  std::vector<std::string> events;
  std::vector<std::string> replies;
  // The handler lambda needs the router's address, which exists only once construction ends, so
  // the pointer is set just after the router is built.
  BridgeRouter* self = nullptr;
  BridgeRouter reentrant{*f.context.access_control, f.services, [&](bridge::CommandCall& call) {
                           events.push_back("start " + call.name);
                           if (call.name == "first") {
                             self->submit(R"({"cmd":"second"})", "nimo://app/", "main",
                                          [&](std::string r) { replies.push_back("second " + r); });
                           }
                           events.push_back("end " + call.name);
                           call.respond(bridge::Reply::resolve("null"));
                           return true;
                         }};
  self = &reentrant;
  reentrant.submit(R"({"cmd":"first"})", "nimo://app/", "main",
                   [&](std::string r) { replies.push_back("first " + r); });
  EXPECT_EQ(events,
            (std::vector<std::string>{"start first", "end first", "start second", "end second"}));
  EXPECT_EQ(replies, (std::vector<std::string>{R"(first {"ok":true,"value":null})",
                                               R"(second {"ok":true,"value":null})"}));
}

// A missing args becomes an empty object, and a "bytes" array becomes a byte vector. Non-object
// text, a null cmd, byte values outside 0..255, non-array bytes, broken JSON and duplicate keys
// are all reported as malformed.
TEST(BridgeMessages, DecodeArgumentsAndBytes) {
  const auto with_args = decode_message(R"({"cmd":"open_external","args":{"url":"x"}})");
  ASSERT_TRUE(with_args.call);
  EXPECT_EQ(std::get<json>(with_args.call->payload), (json{{"url", "x"}}));
  const auto without_args = decode_message(R"({"cmd":"vpn_status"})");
  ASSERT_TRUE(without_args.call);
  EXPECT_EQ(std::get<json>(without_args.call->payload), json::object());
  const auto bytes = decode_message(R"({"cmd":"b","bytes":[0,1,255]})");
  ASSERT_TRUE(bytes.call);
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bytes.call->payload),
            (std::vector<std::uint8_t>{0, 1, 255}));
  for (const char* bad : {"", "[]", "null", R"({"cmd":null})", R"({"cmd":"a","bytes":[-1]})",
                          R"({"cmd":"a","bytes":"abc"})", "{not json",
                          R"({"cmd":"vpn_status","cmd":"save_login_credentials"})",
                          R"({"cmd":"a","args":{},"args":{"url":"x"}})"}) {
    const auto decoded = decode_message(bad);
    EXPECT_FALSE(decoded.call) << bad;
    EXPECT_EQ(decoded.error, "malformed bridge message") << bad;
  }
}

// A message `levels` deep: the envelope, then `args` nesting arrays (or objects) down to 0.
std::string nested_message(std::size_t levels, bool objects = false) {
  // levels counts the envelope object as one level, so inner brackets wrap the 0. For example,
  // levels 3 gives {"cmd":"echo","args":[[0]]}. levels must be at least 1, or inner wraps around.
  const std::size_t inner = levels - 1;
  std::string open = objects ? R"({"a":)" : "[";
  std::string close = objects ? "}" : "]";
  std::string text = R"({"cmd":"echo","args":)";
  // The 2 covers the "0" and the closing "}" of the envelope.
  text.reserve(text.size() + inner * (open.size() + close.size()) + 2);
  for (std::size_t i = 0; i < inner; ++i) text += open;
  text += "0";
  for (std::size_t i = 0; i < inner; ++i) text += close;
  return text + "}";
}

TEST(BridgeMessages, DecodingIsBoundedInSizeAndDepth) {
  const std::string too_deep = "bridge message refused: nested more than " +
                               std::to_string(kMaxMessageDepth) + " levels deep";
  const std::string too_large_prefix = "bridge message refused: ";
  const std::string big_text(kMaxMessageBytes, 'x');
  struct Case {
    std::string what;
    std::string message;
    std::string error;  // empty: decodes
  };
  // The string value's wrapper {"cmd":"x","args":" is 19 bytes and "} is 2, so kMaxMessageBytes -
  // 21 filler bytes give a message of exactly the limit, and - 20 gives one byte over, which the
  // error reports. A deep, unclosed message is reported as too deep, not malformed, so depth is
  // checked while parsing, before the end of the text is seen.
  const std::vector<Case> cases{
      {"as deep as allowed, arrays", nested_message(kMaxMessageDepth), ""},
      {"as deep as allowed, objects", nested_message(kMaxMessageDepth, true), ""},
      {"one level too deep", nested_message(kMaxMessageDepth + 1), too_deep},
      {"one level too deep, objects", nested_message(kMaxMessageDepth + 1, true), too_deep},
      {"200,000 levels", nested_message(200'000), too_deep},
      {"deep and unclosed", R"({"cmd":"x","args":)" + std::string(1'000'000, '['), too_deep},
      {"unclosed but shallow", R"({"cmd":"x","args":[[[)", "malformed bridge message"},
      {"at the size limit",
       R"({"cmd":"x","args":")" + big_text.substr(0, kMaxMessageBytes - 21) + R"("})", ""},
      {"one byte over the size limit",
       R"({"cmd":"x","args":")" + big_text.substr(0, kMaxMessageBytes - 20) + R"("})",
       too_large_prefix + std::to_string(kMaxMessageBytes + 1) +
           " bytes, more than the limit of 4 MiB"},
  };
  // An empty error string must go with a decoded call, and a non-empty one with no call.
  for (const Case& c : cases) {
    const auto decoded = decode_message(c.message);
    EXPECT_EQ(decoded.error, c.error) << c.what;
    EXPECT_EQ(decoded.call.has_value(), c.error.empty()) << c.what;
  }
}

TEST(BridgeMessages, TheCommandNameIsReadWithoutDecodingTheRest) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {R"({"cmd":"load_login_credentials","args":{}})", "load_login_credentials"},
      {R"( { "cmd" : "vpn_status" )", "vpn_status"},
      {R"({"cmd":"a\"b\u0041","args":)" + std::string(100'000, '['), "a\"bA"},
      {R"({"cmd":"")", ""},
      {R"({"args":{},"cmd":"x"})", std::nullopt},
      {R"({"cmd":5})", std::nullopt},
      {R"({"cmd":"unterminated)", std::nullopt},
      {R"({"cmd":"bad \q escape"})", std::nullopt},
      {"", std::nullopt},
      {"[]", std::nullopt},
  };
  for (const auto& [message, name] : cases) {
    EXPECT_EQ(peek_command_name(message), name) << message.substr(0, 60);
  }
}

// erase_payload overwrites every string in a JSON payload, including those nested in objects and
// arrays, and zeroes a byte payload in place.
TEST(BridgeMessages, PayloadsAreOverwrittenBeforeRelease) {
  bridge::Payload args = json{{"username", "a@b.example"},
                              {"nested", {{"password", "hunter2-but-longer-than-sso"}}},
                              {"list", {"secret-in-a-list-long-enough"}}};
  auto& outer = std::get<json>(args);
  std::string& password = outer["nested"]["password"].get_ref<std::string&>();
  // The pointer and size are taken before erasing and read afterwards. The check therefore sees
  // the same storage, now written over with zeros, rather than a freshly emptied string.
  const char* password_bytes = password.data();
  const std::size_t password_size = password.size();
  erase_payload(args);
  EXPECT_EQ(outer["nested"]["password"], "");
  EXPECT_EQ(outer["list"][0], "");
  EXPECT_EQ(outer["username"], "");
  // The buffer itself was overwritten, not just emptied.
  EXPECT_EQ(std::string(password_bytes, password_size), std::string(password_size, '\0'));

  bridge::Payload bytes = std::vector<std::uint8_t>{1, 2, 3};
  erase_payload(bytes);
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bytes), (std::vector<std::uint8_t>{0, 0, 0}));
}

// Once a key is required, a message must begin with the exact key and come from the private
// origin. Refusals name the command when it can be read from the unkeyed text, and say "Message"
// otherwise. An unkeyed deep message is refused by name without a parse, while a keyed one reaches
// the decoder and fails the depth limit. Only the two keyed vpn_status calls from the private
// origin reach the handler.
TEST(BridgeRouter, WithASenderKeyOnlyKeyedMessagesFromThePrivateOriginPass) {
  Fixture f;
  // A 64-character key. The case with 63 matching characters plus one wrong one shows the whole
  // key is compared.
  const std::string key(64, 'k');
  f.router.require_sender_key(SenderKey(key));
  const std::string call = R"({"cmd":"load_login_credentials","args":{}})";
  const std::string status = R"({"cmd":"vpn_status"})";
  struct Case {
    std::string message;
    std::string uri;
    json reply;
  };
  const std::vector<Case> cases{
      {key + status, "nimo://app/index.html", ok({{"connected", true}})},
      {call, "nimo://app/index.html", err("Command load_login_credentials not allowed by ACL")},
      {std::string(63, 'k') + "x" + call, "nimo://app/",
       err("Command load_login_credentials not allowed by ACL")},
      {key.substr(0, 10), "nimo://app/", err("Message not allowed by ACL")},
      {key + status, "https://evil.example/", err("Command vpn_status not allowed by ACL")},
      {"[1,2]", "nimo://app/", err("Message not allowed by ACL")},
      // Refused before decoding: a hostile shape from a wrong sender costs no parse.
      {R"({"cmd":"deep","args":)" + std::string(500'000, '['), "nimo://app/",
       err("Command deep not allowed by ACL")},
      {key + nested_message(200'000), "nimo://app/",
       err("bridge message refused: nested more than 64 levels deep")},
      // After every refusal the next call answers normally.
      {key + status, "nimo://app/#/tabs", ok({{"connected", true}})},
  };
  for (const Case& c : cases) {
    std::string reply;
    f.router.submit(c.message, c.uri, "main", [&](std::string text) { reply = std::move(text); });
    EXPECT_EQ(json::parse(reply), c.reply) << c.message.substr(0, 80) << " from " << c.uri;
  }
  EXPECT_EQ(f.handled, (std::vector<std::string>{"vpn_status", "vpn_status"}));
}

// generate gives a different key each time, and channel_script embeds the key in the handler
// script for the named channel.
TEST(SenderKey, IsNewAtEveryLaunchAndOnlyInTheChannelScript) {
  const SenderKey first = SenderKey::generate();
  const SenderKey second = SenderKey::generate();
  const std::string script = first.channel_script("nimoHost");
  EXPECT_NE(script, second.channel_script("nimoHost"));
  EXPECT_NE(script.find("handlers['nimoHost']"), std::string::npos);
  EXPECT_NE(script.find("__HOST_CHANNEL__"), std::string::npos);
  // The key is the one quoted 64-digit text in the script, and it opens the channel.
  const std::size_t at = script.find("var key = '") + 11;
  // The 11 skipped characters are the length of "var key = '", so the next 64 characters are the
  // key itself.
  std::string message = script.substr(at, 64) + R"({"cmd":"x"})";
  // On a match, take returns true and removes the key from the front of the message. A different
  // key refuses the same text.
  EXPECT_TRUE(first.take(message));
  EXPECT_EQ(message, R"({"cmd":"x"})");
  std::string wrong = script.substr(at, 64) + R"({"cmd":"x"})";
  EXPECT_FALSE(second.take(wrong));
}

// The rejection text travels as a JSON string, so quotes and script-like text survive the round
// trip. A resolved value is inserted as raw JSON, so "null" stays null.
TEST(BridgeMessages, RepliesCarryTextAsJsonStrings) {
  const std::string tricky = R"(</script>"); alert(1); (")";
  const auto rejected = json::parse(encode_reply(bridge::Reply::reject(tricky)));
  EXPECT_EQ(rejected, err(tricky));
  EXPECT_EQ(encode_reply(bridge::Reply::resolve("null")), R"({"ok":true,"value":null})");
}

}  // namespace
}  // namespace nimo::shell
