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

class FakeWindow : public WindowControl {
 public:
  std::string title() const override { return title_; }
  void set_title(const std::string& t) override { title_ = t; }
  std::string title_ = "VPN Nimo";
};

struct Fixture {
  AppContext context = build_app_context(assets::AssetTable{});
  FakeWindow window;
  BuiltinServices services{context, &window};
  std::vector<std::string> handled;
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

json ok(const json& value) { return {{"ok", true}, {"value", value}}; }
json err(const std::string& text) { return {{"ok", false}, {"error", text}}; }

TEST(BridgeRouter, AnswersEveryMessageOnceWithTheRightReply) {
  Fixture f;
  struct Case {
    json message;
    std::string uri;
    json reply;
  };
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
  for (const Case& c : cases) {
    EXPECT_EQ(f.submit(c.message, c.uri), c.reply) << c.message.dump() << " from " << c.uri;
  }
  EXPECT_EQ(f.window.title_, "VPN Nimo");
  // Refused and malformed calls never reached the handler.
  EXPECT_EQ(f.handled, (std::vector<std::string>{"vpn_status", "vpn_status", "vpn_status ",
                                                 "silent", "throws"}));
}

TEST(BridgeRouter, ACallMadeWhileAnotherRunsWaitsForIt) {
  Fixture f;
  std::vector<std::string> events;
  std::vector<std::string> replies;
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

TEST(BridgeMessages, DecodeArgumentsAndBytes) {
  const auto with_args = decode_message(R"({"cmd":"open_external","args":{"url":"x"}})");
  ASSERT_TRUE(with_args);
  EXPECT_EQ(std::get<json>(with_args->payload), (json{{"url", "x"}}));
  const auto without_args = decode_message(R"({"cmd":"vpn_status"})");
  ASSERT_TRUE(without_args);
  EXPECT_EQ(std::get<json>(without_args->payload), json::object());
  const auto bytes = decode_message(R"({"cmd":"b","bytes":[0,1,255]})");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bytes->payload),
            (std::vector<std::uint8_t>{0, 1, 255}));
  for (const char* bad : {"", "[]", "null", R"({"cmd":null})", R"({"cmd":"a","bytes":[-1]})",
                          R"({"cmd":"a","bytes":"abc"})", "{not json"}) {
    EXPECT_FALSE(decode_message(bad)) << bad;
  }
}

TEST(BridgeMessages, RepliesCarryTextAsJsonStrings) {
  const std::string tricky = R"(</script>"); alert(1); (")";
  const auto rejected = json::parse(encode_reply(bridge::Reply::reject(tricky)));
  EXPECT_EQ(rejected, err(tricky));
  EXPECT_EQ(encode_reply(bridge::Reply::resolve("null")), R"({"ok":true,"value":null})");
}

}  // namespace
}  // namespace nimo::shell
