/*
 * Builds an AssetTable in memory from (path, content) pairs by running pack_files, the same code
 * the packing tool uses, so tests can use tables of their own. OwnedTable holds the packed data
 * together with the entry and hash vectors the table is built over. make_table returns nullptr
 * when packing fails.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_table.h"
#include "packed_assets.h"

namespace nimo::testing {

// An AssetTable over data packed in memory by the build tool's own code, for tests that need
// tables of their own making.
struct OwnedTable {
  pack::PackedAssets packed;
  std::vector<assets::AssetEntry> entries;
  std::vector<assets::ScriptHash> hashes;
  assets::AssetTable table;
};

inline std::unique_ptr<OwnedTable> make_table(
    const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<pack::PackedFile> input;
  for (const auto& [path, content] : files) {
    // The blob index 0 is only a starting value; pack_files assigns the real one.
    input.push_back({path, std::vector<std::uint8_t>(content.begin(), content.end()), 0});
  }
  // Packing runs on two worker threads.
  auto result = pack::pack_files(std::move(input), 2);
  // pack_files fails, for example, on an empty list or on one without "/index.html".
  if (!result.assets) return nullptr;
  auto owned = std::make_unique<OwnedTable>();
  owned->packed = std::move(*result.assets);
  for (const auto& file : owned->packed.entries) {
    // packed.entries are already in slot order, so the i-th entry here belongs to slot i.
    owned->entries.push_back({file.path, owned->packed.blobs[file.blob]});
  }
  for (const auto& [path, text] : owned->packed.script_hashes) {
    // Every packed hash is marked as the script kind.
    owned->hashes.push_back({assets::ScriptHash::Kind::script, text});
  }
  owned->table = assets::AssetTable{owned->packed.index.hash_key,
                                    owned->packed.index.displacements,
                                    owned->entries,
                                    owned->hashes,
                                    {}};
  return owned;
}

// Turns decoded bytes into a string so they can be compared with the expected text.
inline std::string text_of(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

}  // namespace nimo::testing
