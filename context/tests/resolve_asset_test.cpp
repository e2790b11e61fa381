/*
 * Tests how a request becomes an answer. request_key maps a raw request path to a table key.
 * resolve_asset picks the first existing fallback in a table built by make_table. content_type_for
 * chooses the response type from the extension, and when no extension is known, from the bytes.
 */
#include "assets/resolve_asset.h"

#include <gtest/gtest.h>

#include "assets/content_type.h"
#include "owned_table.h"

namespace nimo::assets {
namespace {

TEST(RequestKey, MapsRequestPathsToTableKeys) {
  struct Case {
    const char* request;
    const char* key;
  };
  // A percent escape is decoded only when two hex digits follow, so "/100%", "/%zz" and "/%4" stay
  // unchanged. "%2B" becomes "+" while a literal "+" is kept. "/%2F" decodes to "//", whereas a
  // literal "//" goes to the start page like "/". A trailing slash is dropped from "/tabs/".
  for (const Case& c : std::initializer_list<Case>{
           {"", "/index.html"},
           {"/", "/index.html"},
           {"/index.html", "/index.html"},
           {"/tabs/", "/tabs"},
           {"/assets/fonts/Material%2BIcons/x.woff2", "/assets/fonts/Material+Icons/x.woff2"},
           {"/assets/fonts/Material+Icons/x.woff2", "/assets/fonts/Material+Icons/x.woff2"},
           {"/a%20b", "/a b"},
           {"/a%2fb", "/a/b"},
           {"/100%", "/100%"},
           {"/%zz", "/%zz"},
           {"/%4", "/%4"},
           {"/%2F", "//"},
           {"//", "/index.html"},
       }) {
    EXPECT_EQ(request_key(c.request), c.key) << '"' << c.request << '"';
  }
}

TEST(ResolveAsset, AnswersEveryRequestWithTheFirstFallbackThatExists) {
  auto t = testing::make_table({{"/index.html", "start page"},
                                {"/about.html", "about"},
                                {"/guide/index.html", "guide"},
                                {"/assets/fonts/Material+Icons/f.woff2", "font"},
                                {"/main.js", "script"}});
  ASSERT_TRUE(t);
  struct Case {
    const char* request;
    const char* key;
    const char* body;
  };
  // The expected keys show the fallbacks: the key itself, the key plus ".html", the key's
  // "index.html", and finally "/index.html". "/Index.html" and "/tabs" match nothing else and so
  // reach the start page.
  for (const Case& c : std::initializer_list<Case>{
           {"/", "/index.html", "start page"},
           {"", "/index.html", "start page"},
           {"/index.html", "/index.html", "start page"},
           {"/Index.html", "/index.html", "start page"},
           {"/tabs", "/index.html", "start page"},
           {"/about", "/about.html", "about"},
           {"/guide/", "/guide/index.html", "guide"},
           {"/assets/fonts/Material%2BIcons/f.woff2", "/assets/fonts/Material+Icons/f.woff2",
            "font"},
           {"/main.js", "/main.js", "script"},
       }) {
    const auto resolved = resolve_asset(t->table, c.request);
    ASSERT_TRUE(resolved) << c.request;
    EXPECT_EQ(resolved->key, c.key) << c.request;
    EXPECT_EQ(testing::text_of(resolved->bytes), c.body) << c.request;
  }
}

TEST(ContentType, FollowsTheExtensionThenTheContent) {
  const std::vector<std::uint8_t> text{'h', 'i'};
  // A valid two-byte UTF-8 sequence, so text without a known extension is served as plain text.
  const std::vector<std::uint8_t> utf8{0xc3, 0xa9};
  const std::vector<std::uint8_t> binary{0x00, 0x01};
  // 0xc3 opens a two-byte sequence, but 0x28 is not a continuation byte, so the bytes are invalid
  // UTF-8 and the type falls back to octet-stream.
  const std::vector<std::uint8_t> bad_utf8{0xc3, 0x28};
  struct Case {
    const char* path;
    const std::vector<std::uint8_t>* bytes;
    const char* type;
  };
  // The extension wins over the content: "/index.html" holding binary bytes is still HTML.
  // Matching of ".PNG" ignores case. A leading dot in ".hidden" or a dot in a folder name is not
  // read as an extension.
  for (const Case& c : std::initializer_list<Case>{
           {"/index.html", &binary, "text/html; charset=utf-8"},
           {"/main.js", &text, "text/javascript; charset=utf-8"},
           {"/styles.css", &text, "text/css; charset=utf-8"},
           {"/assets/i18n/en.json", &text, "application/json"},
           {"/de.svg", &text, "image/svg+xml"},
           {"/favicon.ico", &binary, "image/x-icon"},
           {"/assets/icon.PNG", &binary, "image/png"},
           {"/cycBf3mfbGkh66G5NhszPQ.woff2", &binary, "font/woff2"},
           {"/Montserrat-Light.otf", &binary, "font/otf"},
           {"/LICENSE", &utf8, "text/plain; charset=utf-8"},
           {"/blob", &binary, "application/octet-stream"},
           {"/blob", &bad_utf8, "application/octet-stream"},
           {"/.hidden", &text, "text/plain; charset=utf-8"},
           {"/dir.v2/readme", &text, "text/plain; charset=utf-8"},
       }) {
    EXPECT_EQ(content_type_for(c.path, *c.bytes), c.type) << c.path;
  }
}

}  // namespace
}  // namespace nimo::assets
