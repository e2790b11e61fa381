/*
 * Checks version parsing and the application context: the fixed settings it carries, and that two
 * builds give equal results. It also checks that an unparsable version stops the package metadata
 * with a FatalError pointing at host_config.cpp.
 */
#include "app_context/app_context.h"

#include <gtest/gtest.h>

#include "app_context/fatal_error.h"
#include "config/semantic_version.h"
#include "scripts/page_scripts.h"

namespace nimo {
namespace {

TEST(SemanticVersion, ParsesWellFormedVersionsOnly) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Build identifiers may start with zero ("+001") while numeric pre-release ones may not ("-01").
  // An empty part after "-", after "+" or between dots makes the text invalid, as do a leading
  // space and a number past 64 bits.
  for (const Case& c : std::initializer_list<Case>{{"0.1.10", true},
                                                   {"1.2.3-alpha.1+build.5", true},
                                                   {"1.2.3-0a", true},
                                                   {"1.2.3+001", true},
                                                   {"01.1.10", false},
                                                   {"0.1", false},
                                                   {"0.1.10.4", false},
                                                   {"0.1.x", false},
                                                   {"0.1.10-", false},
                                                   {"0.1.10-01", false},
                                                   {"0.1.10-a..b", false},
                                                   {"0.1.10+", false},
                                                   {" 0.1.10", false},
                                                   {"", false},
                                                   {"99999999999999999999.0.0", false}}) {
    EXPECT_EQ(config::parse_semantic_version(c.text).has_value(), c.valid) << c.text;
  }
  const auto v = config::parse_semantic_version("0.1.10");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, (config::SemanticVersion{0, 1, 10, "", ""}));
}

TEST(AppContext, HoldsTheApplicationsFixedConfiguration) {
  // An empty asset table is enough for every value this test checks.
  const AppContext context = build_app_context(assets::AssetTable{});
  EXPECT_EQ(context.config.product_name, "VPN Nimo");
  EXPECT_EQ(context.config.identifier, "com.vpnnimo.windows");
  EXPECT_FALSE(context.config.content_security_policy);
  EXPECT_TRUE(context.config.page_api_enabled);
  ASSERT_EQ(context.config.windows.size(), 1u);
  const auto& window = context.config.windows[0];
  EXPECT_EQ(window.label, "main");
  EXPECT_EQ(window.title, "VPN Nimo");
  EXPECT_EQ(window.start_page, "index.html");
  EXPECT_EQ(std::make_pair(window.width, window.height), std::make_pair(1280, 800));
  EXPECT_EQ(std::make_pair(window.min_width, window.min_height), std::make_pair(900, 650));
  EXPECT_EQ(context.package.display_name, "VPN Nimo");
  EXPECT_EQ(context.package.version, (config::SemanticVersion{0, 1, 10, "", ""}));
  // 4096 bytes is 32 x 32 pixels at 4 bytes each.
  EXPECT_EQ(context.window_icon.rgba.size(), 4096u);
  EXPECT_EQ(context.window_icon.width, 32);
  // Order matters: the host API script comes first and names the message handler, and the log
  // script comes second and uses plugin:log|write.
  ASSERT_EQ(context.page_api_scripts.size(), 2u);
  EXPECT_NE(context.page_api_scripts[0].find("__HOST__"), std::string_view::npos);
  EXPECT_NE(context.page_api_scripts[0].find(scripts::kMessageHandlerName), std::string_view::npos);
  EXPECT_NE(context.page_api_scripts[1].find("plugin:log|write"), std::string_view::npos);
}

TEST(AppContext, IsTheSameOnEveryBuild) {
  const AppContext a = build_app_context(assets::AssetTable{});
  const AppContext b = build_app_context(assets::AssetTable{});
  // Two independent builds must agree on the icon list, the first page script and every icon byte.
  EXPECT_EQ(a.config.bundle_icons, b.config.bundle_icons);
  EXPECT_EQ(a.page_api_scripts[0], b.page_api_scripts[0]);
  EXPECT_TRUE(std::equal(a.window_icon.rgba.begin(), a.window_icon.rgba.end(),
                         b.window_icon.rgba.begin(), b.window_icon.rgba.end()));
}

}  // namespace
}  // namespace nimo

namespace nimo {
namespace {

TEST(AppContext, AVersionThatDoesNotParseEndsTheBuildWithAFatalError) {
  config::HostConfig broken = config::make_host_config();
  // "0.1" lacks the patch number, so parsing fails.
  broken.version = "0.1";
  try {
    (void)config::make_package_metadata(broken);
    FAIL() << "no fatal error";
  } catch (const FatalError& error) {
    // The message quotes the bad text, and where() records the source file that threw.
    EXPECT_NE(std::string(error.what()).find("\"0.1\""), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.where().file_name()).find("host_config.cpp"), std::string::npos);
  }
}

}  // namespace
}  // namespace nimo
