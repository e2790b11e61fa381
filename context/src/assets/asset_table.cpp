/*
 * Looks up embedded files and per-page script hashes through hash-and-displace perfect hash tables
 * that share one key. asset_slot maps a key to its only possible slot; find, get and
 * hashes_for_page then compare the stored path, since any string lands on some slot.
 */
#include "assets/asset_table.h"

#include "assets/brotli_stream.h"
#include "assets/siphash.h"

namespace nimo::assets {

std::optional<std::size_t> asset_slot(std::uint64_t hash_key,
                                      std::span<const Displacement> displacements,
                                      std::size_t entry_count, std::string_view key) {
  if (displacements.empty() || entry_count == 0) return std::nullopt;
  const Hash128 h =
      siphash13_128(0, hash_key, {reinterpret_cast<const std::uint8_t*>(key.data()), key.size()});
  // The top half of h1 picks the displacement pair and the two lower halves are mixed by it: with
  // three pairs, g = 7 picks pair 1; d1 = 2, d2 = 5, f1 = 3, f2 = 4 give 5 + 6 + 4 = 15, slot 15 %
  // 4 = 3 in a four-entry table.
  const auto g = static_cast<std::uint32_t>(h.h1 >> 32);
  const auto f1 = static_cast<std::uint32_t>(h.h1);
  const auto f2 = static_cast<std::uint32_t>(h.h2);
  const Displacement& d = displacements[g % displacements.size()];
  const std::uint32_t mixed = d.d2 + f1 * d.d1 + f2;  // wraps modulo 2^32 by design
  return mixed % entry_count;
}

const AssetEntry* AssetTable::find(std::string_view key) const {
  const auto slot = asset_slot(hash_key, displacements, entries.size(), key);
  if (!slot) return nullptr;
  const AssetEntry& entry = entries[*slot];
  return entry.path == key ? &entry : nullptr;
}

std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view key) const {
  const AssetEntry* entry = find(key);
  if (entry == nullptr) return std::nullopt;
  return brotli_decode(entry->data);
}

std::vector<ScriptHash> AssetTable::hashes_for_page(std::string_view page_path) const {
  std::vector<ScriptHash> hashes(script_hashes.begin(), script_hashes.end());
  const auto slot = asset_slot(hash_key, page_script_hashes.displacements,
                               page_script_hashes.entries.size(), page_path);
  if (slot && page_script_hashes.entries[*slot].path == page_path) {
    const auto& extra = page_script_hashes.entries[*slot].hashes;
    hashes.insert(hashes.end(), extra.begin(), extra.end());
  }
  return hashes;
}

}  // namespace nimo::assets
