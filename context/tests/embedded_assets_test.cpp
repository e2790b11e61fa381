// Checks the table of the real web build that is compiled into the program.
#include "assets/embedded_assets.h"

#include <gtest/gtest.h>

#include <set>

#include "assets/resolve_asset.h"

namespace nimo::assets {
namespace {

// One test per property of the compiled-in table: every path has its own slot, every entry
// decodes, and paths are unique.
TEST(EmbeddedAssets, EveryPathOfTheBuildHasASlotOfItsOwnAndDecodes) {
  const AssetTable table = embedded_asset_table();
  ASSERT_FALSE(table.iterate().empty());
  // The displacement count is one pair per five entries, rounded up, as the perfect hash builds
  // it: 11 entries give (11 + 4) / 5 = 3 pairs.
  EXPECT_EQ(table.displacements.size(), (table.entries.size() + 4) / 5);
  std::set<std::string_view> paths;
  for (const AssetEntry& entry : table.iterate()) {
    EXPECT_TRUE(entry.path.starts_with('/')) << entry.path;
    // find must return the very entry that iterate yields, so each path's slot leads back to its
    // own entry.
    EXPECT_EQ(table.find(entry.path), &entry) << entry.path;
    EXPECT_TRUE(table.get(entry.path)) << entry.path;
    paths.insert(entry.path);
  }
  // Equal sizes mean no path occurs in two entries.
  EXPECT_EQ(paths.size(), table.entries.size());
}

TEST(EmbeddedAssets, ServesTheStartPageForTheBareOriginAndUnknownRoutes) {
  const AssetTable table = embedded_asset_table();
  const auto page = table.get("/index.html");
  ASSERT_TRUE(page);
  // Keys carry their leading "/", so a bare name is not found by get; only resolve_asset maps such
  // requests to a key.
  EXPECT_FALSE(table.get("index.html"));
  // The bare origin, an empty request, a name differing only in case and unknown routes all fall
  // back to the start page.
  for (const char* request : {"/", "", "/tabs", "/Index.html", "/no/such/file.js"}) {
    const auto resolved = resolve_asset(table, request);
    ASSERT_TRUE(resolved) << request;
    EXPECT_EQ(resolved->key, "/index.html") << request;
    EXPECT_EQ(resolved->bytes, *page) << request;
    EXPECT_EQ(resolved->content_type, "text/html; charset=utf-8");
  }
}

TEST(EmbeddedAssets, CarriesNoStylesheetSourcesOrCompilerLeftovers) {
  for (const AssetEntry& entry : embedded_asset_table().iterate()) {
    // None of the leftovers that the exclude patterns name may reach the table.
    for (const char* suffix : {".scss", ".scssc", ".map", "3rdpartylicenses.txt"}) {
      EXPECT_FALSE(entry.path.ends_with(suffix)) << entry.path;
    }
    EXPECT_EQ(entry.path.find("/.sass-cache/"), std::string_view::npos) << entry.path;
  }
}

}  // namespace
}  // namespace nimo::assets
