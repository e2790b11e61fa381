#pragma once

#include <cstdint>
#include <span>

namespace nimo::assets {

// The two output words of the 128-bit SipHash form, in the order the algorithm produces them.
struct Hash128 {
  std::uint64_t h1 = 0;
  std::uint64_t h2 = 0;
};

// SipHash with `c` compression and `d` finalisation rounds. The asset index uses 1-3 in its
// 128-bit form; the other variants exist so the shared core can be checked against the
// reference vectors of every flavour.
std::uint64_t siphash64(int c, int d, std::uint64_t k0, std::uint64_t k1,
                        std::span<const std::uint8_t> message);
Hash128 siphash128(int c, int d, std::uint64_t k0, std::uint64_t k1,
                   std::span<const std::uint8_t> message);

// SipHash-1-3, 128 bits: the hash of the asset index.
inline Hash128 siphash13_128(std::uint64_t k0, std::uint64_t k1,
                             std::span<const std::uint8_t> message) {
  return siphash128(1, 3, k0, k1, message);
}

}  // namespace nimo::assets
