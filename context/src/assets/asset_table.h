#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace nimo::assets {

// One displacement pair of the hash-and-displace index; one pair serves about five entries.
struct Displacement {
  std::uint32_t d1 = 0;
  std::uint32_t d2 = 0;
};

// One embedded file: its path under the front-end folder ("/index.html") and its bytes as one
// Brotli stream. Identical files point at the same stored bytes.
struct AssetEntry {
  std::string_view path;
  std::span<const std::uint8_t> data;
};

// A content-security source expression for one script: "'sha256-" + Base64 digest + "'".
struct ScriptHash {
  enum class Kind { script };
  Kind kind = Kind::script;
  std::string_view text;
};

struct PageHashes {
  std::string_view path;
  std::span<const ScriptHash> hashes;
};

// A perfect-hash map from page path to extra script hashes; it uses the table's own key.
struct PageScriptHashes {
  std::span<const Displacement> displacements;
  std::span<const PageHashes> entries;
};

// The slot `key` hashes to in a table of `entry_count` entries, or nothing when the table has
// no displacement pairs. Whether the slot holds `key` is the caller's comparison.
std::optional<std::size_t> asset_slot(std::uint64_t hash_key,
                                      std::span<const Displacement> displacements,
                                      std::size_t entry_count, std::string_view key);

// The embedded front end: a read-only view of data fixed in the executable, safe to use from
// any thread at once. `get` decodes anew on every call; nothing is cached.
struct AssetTable {
  std::uint64_t hash_key = 0;
  std::span<const Displacement> displacements;
  std::span<const AssetEntry> entries;  // in slot order
  std::span<const ScriptHash> script_hashes;
  PageScriptHashes page_script_hashes;

  // Called once by the host after its window exists; the embedded table needs no set-up.
  void prepare() const {}

  // The decoded bytes of the file at `key` ("/index.html"), or nothing when no entry has exactly
  // that path or its stream does not decode.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;

  // Every entry in slot order, with its compressed bytes.
  std::span<const AssetEntry> iterate() const { return entries; }

  // The script hashes of every script, then those recorded for `page_path` alone.
  std::vector<ScriptHash> hashes_for_page(std::string_view page_path) const;

  // The entry stored for `key`, if any; no decoding.
  const AssetEntry* find(std::string_view key) const;
};

}  // namespace nimo::assets
