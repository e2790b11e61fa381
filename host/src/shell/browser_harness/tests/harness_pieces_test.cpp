/*
 * Checks two harness pieces against tables of inputs. inject_scripts must put the tags straight
 * after the opening head tag, whatever its case or attributes, and skip a header tag inside a
 * comment. When no head exists, the tags go in front of the page. decode_bridge_post must accept
 * only the shim's body, an object with a string handler and a string message, and return that
 * message byte for byte.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/browser_harness/bridge_post.h"
#include "shell/browser_harness/page_injection.h"

namespace nimo::browser_harness {
namespace {

// One row of the injection table: name labels a failing row in the output, page is the input, and
// expected is the exact result for the paths /a.js and /b.js.
struct InjectionCase {
  const char* name;
  std::string page;
  std::string expected;
};

TEST(PageInjection, ScriptsGoFirstIntoTheHeadWhateverItsSpelling) {
  // Each path becomes the src of a blocking script element, in list order, with nothing between
  // the two.
  const std::string tags = R"(<script src="/a.js"></script><script src="/b.js"></script>)";
  const std::vector<InjectionCase> cases = {
      {"plain head", "<html><head><title>x</title></head></html>",
       "<html><head>" + tags + "<title>x</title></head></html>"},
      {"head with attributes", "<html><head data-x=\"1\">\n<meta></head>",
       "<html><head data-x=\"1\">" + tags + "\n<meta></head>"},
      {"upper-case tag", "<HTML><HEAD><script src=external.js></script></HEAD>",
       "<HTML><HEAD>" + tags + "<script src=external.js></script></HEAD>"},
      // A <header> element is not the head.
      {"header before head", "<!-- <header> --><head></head>",
       "<!-- <header> --><head>" + tags + "</head>"},
      {"no head at all", "<p>bare</p>", tags + "<p>bare</p>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inject_scripts(c.page, {"/a.js", "/b.js"}), c.expected) << c.name;
  }
}

TEST(BridgePost, TakesOnlyTheShimsFormAndKeepsTheMessageUntouched) {
  // The message holds a closing script tag and a quote break-out, so any reparsing or splicing of
  // it into markup would show up as a changed string.
  const std::string message = R"({"cmd":"vpn_status","args":{"x":"</script>\"); alert(1); (\""}})";
  // The message is embedded as a JSON string literal, the same form the shim's JSON.stringify
  // produces.
  const auto post = decode_bridge_post(R"({"handler":"nimoHost","message":)" +
                                       nlohmann::json(message).dump() + "}");
  ASSERT_TRUE(post.has_value());
  EXPECT_EQ(post->handler, "nimoHost");
  EXPECT_EQ(post->message, message);

  // Each body is refused: empty or not JSON, not an object, missing message, non-string handler,
  // and a message that is an object instead of a string.
  for (const char* body :
       {"", "[]", "{}", R"({"handler":"nimoHost"})", R"({"handler":1,"message":"{}"})",
        R"({"handler":"h","message":{}})", "not json"}) {
    EXPECT_FALSE(decode_bridge_post(body).has_value()) << body;
  }
}

}  // namespace
}  // namespace nimo::browser_harness
