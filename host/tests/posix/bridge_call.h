#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "commands/command_dispatcher.h"

namespace nimo::testing {

// What the page's promise receives: the reply, or the rejection's text.
struct BridgeAnswer {
  bool resolved = false;
  nlohmann::json value;
};

// One bridge call through the dispatcher, as the page makes it.
inline BridgeAnswer bridge_call(platform::OperatingSystem& os, commands::ActiveProfile& active,
                                const std::string& name,
                                nlohmann::json payload = nlohmann::json::object()) {
  BridgeAnswer answer;
  bool answered = false;
  bridge::CommandCall call{name, std::move(payload), [&](bridge::Reply reply) {
                             answered = true;
                             answer.resolved = reply.resolved;
                             answer.value = nlohmann::json::parse(reply.json);
                           }};
  EXPECT_TRUE(commands::dispatch_command_with(call, os, active)) << name;
  EXPECT_TRUE(answered) << name;
  return answer;
}

}  // namespace nimo::testing
