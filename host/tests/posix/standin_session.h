#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "commands/command_dispatcher.h"
#include "platform/posix/posix_operating_system.h"
#include "scoped_environment.h"

namespace nimo::testing {

// One host against the real PowerShell stand-in, with a phone book of its own.
class StandinSession : public ::testing::Test {
 protected:
  struct Answer {
    bool resolved = false;
    nlohmann::json value;
  };

  Answer call(const std::string& name, nlohmann::json payload = nlohmann::json::object()) {
    Answer answer;
    // The callback fills answer by reference and appends the raw reply to replies_, which
    // everything_written searches later.
    bridge::CommandCall command{name, std::move(payload), [&](bridge::Reply reply) {
                                  answer.resolved = reply.resolved;
                                  answer.value = nlohmann::json::parse(reply.json);
                                  replies_ += reply.json + "\n";
                                }};
    // A command the dispatcher does not take is reported as a test failure here.
    EXPECT_TRUE(commands::dispatch_command_with(command, os_, active_));
    return answer;
  }

  // The same password goes in as both password and secret, so a leak of either field shows up
  // under one marker.
  Answer connect(const std::string& server, const std::string& password = "S3cret-pw!") {
    return call("vpn_connect", {{"request",
                                 {{"server", server},
                                  {"username", "me@nimo.test"},
                                  {"password", password},
                                  {"secret", password},
                                  {"group", 2}}}});
  }

  std::filesystem::path phonebook() const {
    return folder_.path() / "Microsoft/Network/Connections/Pbk/rasphone.pbk";
  }
  // The stand-in's starts since the last call, one form name a line.
  std::vector<std::string> starts() {
    std::vector<std::string> lines;
    std::ifstream in(start_log_);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line.substr(line.find(' ') + 1));
    std::filesystem::remove(start_log_);
    return lines;
  }
  // Every text this session could have leaked a password into.
  std::string everything_written() {
    std::string all = replies_;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder_.path())) {
      if (file.is_regular_file()) all += testing::read_bytes(file.path());
    }
    return all;
  }

  TemporaryFolder folder_;
  std::filesystem::path start_log_ = folder_.path() / "starts.log";
  ScopedVariable appdata_{"APPDATA", folder_.path().string()};
  ScopedVariable log_{"NIMO_STANDIN_START_LOG", start_log_.string()};
  platform::posix::PosixOperatingSystem os_;
  commands::ActiveProfile active_;
  std::string replies_;
};

}  // namespace nimo::testing
