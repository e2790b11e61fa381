/*
 * Tests the compressed asset table and the perfect hash that indexes it. Tables come from the test
 * helper make_table, whose packed output is inspected beside the lookup table. Lookups go through
 * find for the stored entry and through get for decoded bytes, which come back absent when a
 * stream does not decode.
 */
#include "assets/asset_table.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <set>

#include "assets/brotli_stream.h"
#include "owned_table.h"
#include "perfect_hash.h"

namespace nimo::assets {
namespace {

using testing::make_table;
using testing::text_of;

std::vector<std::uint8_t> compress(const std::string& text) {
  // Sized from Brotli's worst case plus slack. size goes in as the capacity and comes back as the
  // stream length, which the resize keeps; quality is 5 with a 2^22-byte window.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                                    out.data()));
  out.resize(size);
  return out;
}

TEST(AssetTable, KeysNeedTheirLeadingSlashAndCompareCaseSensitively) {
  auto t = make_table({{"/index.html", "<p>start</p>"}, {"/main.js", "boot()"}});
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->table.get("/index.html"));
  EXPECT_EQ(text_of(*t->table.get("/index.html")), "<p>start</p>");
  EXPECT_EQ(text_of(*t->table.get("/main.js")), "boot()");
  // Keys are compared byte for byte, so each of these misses: a key without its leading slash,
  // another case, a trailing slash, the empty key and the bare root.
  for (const char* absent : {"index.html", "/Index.html", "/index.htm", "/index.html/", "", "/"}) {
    EXPECT_FALSE(t->table.get(absent)) << '"' << absent << '"';
  }
}

TEST(AssetTable, IdenticalFilesShareOneStoredCopy) {
  auto t = make_table({{"/index.html", "page"},
                       {"/assets/flags/4x3/de.svg", "<svg>de</svg>"},
                       {"/assets/flags/4x3-used/de.svg", "<svg>de</svg>"},
                       {"/de.svg", "<svg>de</svg>"}});
  ASSERT_TRUE(t);
  // Three paths share one content, so only two blobs are stored: that content and the page.
  EXPECT_EQ(t->packed.blobs.size(), 2u);
  const auto* a = t->table.find("/assets/flags/4x3/de.svg");
  const auto* b = t->table.find("/de.svg");
  ASSERT_TRUE(a && b);
  // Equal data pointers show that both entries point at one stored copy, not at two equal ones.
  EXPECT_EQ(a->data.data(), b->data.data());
  EXPECT_EQ(t->table.get("/assets/flags/4x3-used/de.svg"), t->table.get("/de.svg"));
}

TEST(AssetTable, AStreamThatDoesNotDecodeReadsAsAbsent) {
  const std::string text(20000, 'x');
  auto good = compress(text);
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0x42);
  std::vector<std::uint8_t> garbage{0xff, 0xff, 0xff, 0xff, 0x00, 0x13};

  struct Case {
    const char* name;
    std::vector<std::uint8_t> stream;
    bool decodes;
  };
  // Only the intact stream decodes. A stream cut in half, one with a byte after its end,
  // non-Brotli bytes and an empty stream each read as absent.
  const std::vector<Case> cases{{"intact", good, true},
                                {"truncated", truncated, false},
                                {"bytes after the end", trailing, false},
                                {"not brotli", garbage, false},
                                {"empty", {}, false}};
  for (const Case& c : cases) {
    // A one-entry table: the slot of any key is 0, so only the path comparison decides.
    const AssetEntry entry{"/index.html", c.stream};
    const Displacement d{0, 0};
    const AssetTable table{7, {&d, 1}, {&entry, 1}, {}, {}};
    const auto bytes = table.get("/index.html");
    EXPECT_EQ(bytes.has_value(), c.decodes) << c.name;
    if (c.decodes && bytes) {
      EXPECT_EQ(text_of(*bytes), text) << c.name;
    }
  }
}

TEST(AssetTable, DecodesFilesLargerThanTheWorkingBuffersAndTheirStream) {
  std::string text;
  // 300000 letters stepping by 7919 mod 26 give a long text; the assertion below checks that the
  // stream still comes out shorter.
  for (unsigned i = 0; i < 300000; ++i) text += static_cast<char>('a' + (i * 7919u) % 26u);
  const auto stream = compress(text);
  ASSERT_LT(stream.size(), text.size());
  const auto decoded = brotli_decode(stream);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(text_of(*decoded), text);
}

TEST(AssetTable, HashesForAPageAreTheScriptHashesInPathOrder) {
  auto t = make_table({{"/index.html", "page"}, {"/b.js", "b"}, {"/a.js", "a"}, {"/c.css", "c"}});
  ASSERT_TRUE(t);
  // Only the two .js files have hashes, sorted by path, so "/a.js" comes before "/b.js" although
  // it was added later. "/c.css" has none.
  const auto hashes = t->table.hashes_for_page("/index.html");
  ASSERT_EQ(hashes.size(), 2u);
  EXPECT_EQ(hashes[0].text, t->packed.script_hashes[0].second);
  EXPECT_EQ(t->packed.script_hashes[0].first, "/a.js");
  EXPECT_EQ(t->packed.script_hashes[1].first, "/b.js");
}

TEST(AssetTable, ATableWithoutDisplacementPairsFindsNothing) {
  const AssetEntry entry{"/index.html", {}};
  const AssetTable table{1, {}, {&entry, 1}, {}, {}};
  EXPECT_EQ(table.find("/index.html"), nullptr);
}

TEST(PerfectHash, PlacesEveryKeyOfALargeSetInASlotOfItsOwn) {
  std::vector<std::string> keys{"/index.html"};
  // One page, 2 x 258 flag paths and 79 files make the 596 keys. The two-letter codes run from
  // "aa" to "jx".
  for (int i = 0; i < 258; ++i) {
    const std::string code{static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)};
    keys.push_back("/assets/flags/1x1/" + code + ".svg");
    keys.push_back("/assets/flags/4x3/" + code + ".svg");
  }
  for (int i = 0; i < 79; ++i) keys.push_back("/file" + std::to_string(i));
  ASSERT_EQ(keys.size(), 596u);
  const auto index = pack::build_perfect_hash(keys);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->displacements.size(), 120u);
  std::set<std::size_t> slots;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // asset_slot must agree with the slot the builder chose for each key, and the set of slots
    // must have no repeat.
    const auto slot = asset_slot(index->hash_key, index->displacements, keys.size(), keys[i]);
    ASSERT_TRUE(slot);
    EXPECT_EQ(*slot, index->slot_of_key[i]);
    slots.insert(*slot);
  }
  EXPECT_EQ(slots.size(), keys.size());
}

TEST(PerfectHash, RefusesDuplicatedOrEmptyKeySets) {
  // An empty key set and a set with "/a" twice both give nothing.
  EXPECT_FALSE(pack::build_perfect_hash({}));
  EXPECT_FALSE(pack::build_perfect_hash({"/a", "/b", "/a"}));
}

}  // namespace
}  // namespace nimo::assets
