/*
 * Builds a hash-and-displace index over the asset paths. build_perfect_hash rejects empty or
 * duplicated key sets and tries up to 64 hash keys from a splitmix64 sequence started at the seed.
 * For each key, try_key hashes every path with 128-bit SipHash-1-3 and spreads the paths over
 * buckets of about five. It then places the largest buckets first, searching displacement pairs
 * until each bucket's paths land in free, distinct slots.
 */
#include "perfect_hash.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "assets/siphash.h"

namespace nimo::pack {
namespace {

constexpr std::size_t kKeysPerBucket = 5;
constexpr int kKeyAttempts = 64;

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

struct KeyHash {
  std::uint32_t g, f1, f2;
};

std::optional<PerfectHash> try_key(const std::vector<std::string>& keys, std::uint64_t hash_key) {
  const std::size_t n = keys.size();
  // 12 keys give (12 + 4) / 5 = 3 buckets.
  const std::size_t bucket_count = (n + kKeysPerBucket - 1) / kKeysPerBucket;
  std::vector<KeyHash> hashes(n);
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < n; ++i) {
    const auto h = assets::siphash13_128(
        0, hash_key, {reinterpret_cast<const std::uint8_t*>(keys[i].data()), keys[i].size()});
    // g, the high half of h1, picks the bucket; f1, the low half of h1, and f2, the low half of
    // h2, feed the slot formula.
    hashes[i] = {static_cast<std::uint32_t>(h.h1 >> 32), static_cast<std::uint32_t>(h.h1),
                 static_cast<std::uint32_t>(h.h2)};
    buckets[hashes[i].g % bucket_count].push_back(i);
  }
  std::vector<std::size_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0);
  // Stable sorting keeps bucket-number order among equal sizes, so the same keys and seed always
  // give the same search.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return buckets[a].size() > buckets[b].size();
  });

  PerfectHash result{hash_key, std::vector<assets::Displacement>(bucket_count),
                     std::vector<std::size_t>(n)};
  std::vector<bool> taken(n, false);
  // generation[s] == current marks slots claimed by the bucket being tried.
  std::vector<std::uint64_t> generation(n, 0);
  std::uint64_t current = 0;
  std::vector<std::size_t> trial;
  for (const std::size_t b : order) {
    const auto& members = buckets[b];
    if (members.empty()) continue;
    bool placed = false;
    // Both displacements range below n, so a bucket gets up to n squared tries before the hash key
    // is given up.
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        ++current;
        trial.clear();
        bool fits = true;
        for (const std::size_t k : members) {
          // The sum wraps in 32-bit arithmetic before the modulo. With d1 = d2 = 0 the slot is f2
          // mod n.
          const std::uint32_t mixed = d2 + hashes[k].f1 * d1 + hashes[k].f2;
          const std::size_t slot = mixed % n;
          // The generation stamp catches two members of one bucket colliding in the same trial
          // without clearing an array per trial.
          if (taken[slot] || generation[slot] == current) {
            fits = false;
            break;
          }
          generation[slot] = current;
          trial.push_back(slot);
        }
        if (!fits) continue;
        // Slots are committed only once every member of the bucket fits.
        for (std::size_t m = 0; m < members.size(); ++m) {
          taken[trial[m]] = true;
          result.slot_of_key[members[m]] = trial[m];
        }
        result.displacements[b] = {d1, d2};
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  return result;
}

}  // namespace

std::optional<PerfectHash> build_perfect_hash(const std::vector<std::string>& keys,
                                              std::uint64_t seed) {
  if (keys.empty()) return std::nullopt;
  if (std::set<std::string>(keys.begin(), keys.end()).size() != keys.size()) return std::nullopt;
  std::uint64_t state = seed;
  for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
    if (auto found = try_key(keys, splitmix64(state))) return found;
  }
  return std::nullopt;
}

}  // namespace nimo::pack
