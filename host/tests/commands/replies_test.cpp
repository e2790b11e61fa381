#include "commands/replies.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nimo::commands {
namespace {

// The sign-in reply is written without the general JSON writer (whose growing output would
// leave copies of the password behind); it must still read back as the same texts, in the
// same bytes the general writer gives.
TEST(LoginCredentialsJson, WritesWhatTheGeneralWriterWrites) {
  const std::vector<std::string> texts{
      "",
      "plain@example.com",
      "quote \" backslash \\ slash /",
      std::string("controls \b\f\n\r\t \x01 \x1f \x7f and a NUL ") + std::string(1, '\0') + ".",
      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x92 \xE6\x97\xA5\xE6\x9C\xAC",
      "</script><script>alert(1)</script>",
      std::string(512, 'p'),
  };
  for (const std::string& text : texts) {
    const std::string json = write_login_credentials_json({text, text + "!"});
    const std::string general = nlohmann::json{{"username", text}, {"password", text + "!"}}.dump();
    // nlohmann orders keys alphabetically; the reply keeps username first.
    const auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed, nlohmann::json::parse(general)) << text;
    EXPECT_EQ(json, "{\"username\":" + nlohmann::json(text).dump() +
                        ",\"password\":" + nlohmann::json(text + "!").dump() + "}")
        << text;
  }
}

TEST(LoginCredentialsJson, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  struct Case {
    std::string text;
    std::string reads_back;
  };
  const std::vector<Case> cases{
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xC3", "\xEF\xBF\xBD"},
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
  };
  for (const Case& c : cases) {
    const auto parsed = nlohmann::json::parse(write_login_credentials_json({"u", c.text}));
    EXPECT_EQ(parsed["password"], c.reads_back);
  }
}

}  // namespace
}  // namespace nimo::commands
