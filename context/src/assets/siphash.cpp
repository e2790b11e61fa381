/*
 * Computes SipHash over a byte span with a caller-chosen number of compression and finalisation
 * rounds. Both public functions share absorb. It seeds the four-word State from the key, feeds
 * each full 8-byte little-endian word through compress, and ends with a padded tail word. The two
 * forms differ only in the constants they xor in and in how many output words they squeeze out.
 */
#include "assets/siphash.h"

#include <bit>

namespace nimo::assets {
namespace {

struct State {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }
  void rounds(int n) {
    for (int i = 0; i < n; ++i) round();
  }
  void compress(int c, std::uint64_t m) {
    v3 ^= m;
    rounds(c);
    v0 ^= m;
  }
};

std::uint64_t load_le(const std::uint8_t* p, std::size_t n) {
  std::uint64_t word = 0;
  // Reads n bytes, at most 8, as a little-endian word; an n of 0 gives 0 and reads no memory.
  for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t{p[i]} << (8 * i);
  return word;
}

// Initialises the state and absorbs the whole message, the length byte included.
State absorb(int c, std::uint64_t k0, std::uint64_t k1, bool wide,
             std::span<const std::uint8_t> message) {
  State s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
          k1 ^ 0x7465646279746573ULL};
  if (wide) s.v1 ^= 0xee;
  const std::size_t whole = message.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) s.compress(c, load_le(message.data() + i, 8));
  // The tail word holds the 0 to 7 leftover bytes, and its top byte holds the length mod 256. An
  // 11-byte message gives one full word, then a word of 3 bytes with 11 in bits 56-63; an empty
  // message gives a single tail word of 0.
  const std::uint64_t last = load_le(message.data() + whole, message.size() - whole) |
                             (std::uint64_t{message.size() & 0xff} << 56);
  s.compress(c, last);
  return s;
}

}  // namespace

std::uint64_t siphash64(int c, int d, std::uint64_t k0, std::uint64_t k1,
                        std::span<const std::uint8_t> message) {
  State s = absorb(c, k0, k1, false, message);
  s.v2 ^= 0xff;
  s.rounds(d);
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

Hash128 siphash128(int c, int d, std::uint64_t k0, std::uint64_t k1,
                   std::span<const std::uint8_t> message) {
  State s = absorb(c, k0, k1, true, message);
  s.v2 ^= 0xee;
  s.rounds(d);
  Hash128 out;
  out.h1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  // h1 must be taken before this xor; the second word then needs d more rounds of its own.
  s.v1 ^= 0xdd;
  s.rounds(d);
  out.h2 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  return out;
}

}  // namespace nimo::assets
