#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_table.h"

namespace nimo::pack {

// A hash-and-displace index under which every key has a slot of its own.
struct PerfectHash {
  std::uint64_t hash_key = 0;
  std::vector<assets::Displacement> displacements;  // one pair per five keys, rounded up
  std::vector<std::size_t> slot_of_key;             // slot of keys[i]
};

// Searches keys and displacement pairs, starting from `seed`, so that `asset_slot` puts every
// key into a slot of its own. The search is deterministic: the same keys and seed give the
// same index. Nothing for an empty or duplicated key set.
std::optional<PerfectHash> build_perfect_hash(const std::vector<std::string>& keys,
                                              std::uint64_t seed = 0x6e696d6f2d617070ULL);

}  // namespace nimo::pack
