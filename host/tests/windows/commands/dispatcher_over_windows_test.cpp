/*
 * Sends bridge commands through dispatch_command on the real Windows operating system and checks
 * that a sign-in saved through it is stored and read back through the same entry point. call runs
 * one command, keeps the reply its callback receives and requires exactly one answer.
 */
#include <gtest/gtest.h>

#include "commands/dispatch_command.h"

namespace nimo {
namespace {

bridge::Reply call(const std::string& name, nlohmann::json arguments) {
  bridge::Reply reply;
  int answers = 0;
  // The callback may store the reply only once; counting answers catches a command that answers
  // twice or never.
  bridge::CommandCall command{name, std::move(arguments), [&](bridge::Reply r) {
                                reply = std::move(r);
                                ++answers;
                              }};
  EXPECT_TRUE(dispatch_command(command)) << name;
  EXPECT_EQ(answers, 1) << name;
  return reply;
}

// The application's own entry point reaches the Windows seam: a sign-in saved through the
// bridge is in Wine's Credential Manager and comes back through the bridge.
TEST(DispatcherOnWindows, RemembersASignInThroughTheBridge) {
  // Clearing first removes any entry an earlier run left, so the first load answers null.
  call("clear_login_credentials", nlohmann::json::object());
  const struct {
    std::string name;
    nlohmann::json arguments;
    bridge::Reply reply;
  } steps[] = {
      {"load_login_credentials", nlohmann::json::object(), {true, "null"}},
      {"save_login_credentials",
       {{"username", "user@example.com"}, {"password", "p\xc3\xa4ss \"w\xc3\xb6rd\""}},
       {true, "null"}},
      {"load_login_credentials",
       nlohmann::json::object(),
       {true, R"({"username":"user@example.com","password":"p\u00e4ss \"w\u00f6rd\""})"}},
      {"clear_login_credentials", nlohmann::json::object(), {true, "null"}},
      {"load_login_credentials", nlohmann::json::object(), {true, "null"}},
  };
  for (const auto& step : steps) {
    const auto reply = call(step.name, step.arguments);
    EXPECT_EQ(reply.resolved, step.reply.resolved) << step.name;
    EXPECT_EQ(nlohmann::json::parse(reply.json), nlohmann::json::parse(step.reply.json))
        << step.name << ": " << reply.json;
  }
}

}  // namespace
}  // namespace nimo
