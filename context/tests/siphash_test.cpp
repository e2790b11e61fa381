/*
 * Checks siphash64 and siphash128 against reference outputs read from a JSON file. The four
 * flavours are the 2-4 and 1-3 round counts, each at 64- and 128-bit width. Message n is the bytes
 * 0..n-1 under the key 00..0f, and each output word is printed as little-endian hex to compare
 * with the stored strings. A second test checks two fixed 1-3 values.
 */
#include "assets/siphash.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nimo::assets {
namespace {

std::vector<std::uint8_t> message_of_length(std::size_t n) {
  std::vector<std::uint8_t> m(n);
  // Byte i holds i, so the longest message, of length 63, is 00..3e.
  for (std::size_t i = 0; i < n; ++i) m[i] = static_cast<std::uint8_t>(i);
  return m;
}

// The vectors print each output word as little-endian bytes.
std::string little_endian_hex(std::uint64_t word) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 8; ++i) {
    // Low byte first: the word 0x0100 prints as "0001000000000000".
    const auto byte = static_cast<unsigned>((word >> (8 * i)) & 0xff);
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

nlohmann::json vectors() {
  // The macro gives the path of the JSON file of expected outputs.
  std::ifstream in(NIMO_SIPHASH_VECTORS);
  return nlohmann::json::parse(in);
}

// key = bytes 00..0f
constexpr std::uint64_t kK0 = 0x0706050403020100ULL;
constexpr std::uint64_t kK1 = 0x0f0e0d0c0b0a0908ULL;

struct Flavour {
  const char* name;
  // c is the number of compression rounds and d the number of finalisation rounds, as in
  // SipHash-c-d.
  int c, d;
  bool wide;
};

TEST(SipHash, MatchesTheReferenceVectorsOfEveryFlavour) {
  const auto all = vectors();
  for (const Flavour& f : {Flavour{"sip24_64", 2, 4, false}, Flavour{"sip24_128", 2, 4, true},
                           Flavour{"sip13_64", 1, 3, false}, Flavour{"sip13_128", 1, 3, true}}) {
    const auto& expected = all.at(f.name);
    // 64 vectors per flavour means every message length from 0 to 63 is checked.
    ASSERT_EQ(expected.size(), 64u) << f.name;
    for (std::size_t n = 0; n < expected.size(); ++n) {
      const auto m = message_of_length(n);
      std::string actual;
      if (f.wide) {
        const Hash128 h = siphash128(f.c, f.d, kK0, kK1, m);
        // The 128-bit output is printed as h1 followed by h2.
        actual = little_endian_hex(h.h1) + little_endian_hex(h.h2);
      } else {
        actual = little_endian_hex(siphash64(f.c, f.d, kK0, kK1, m));
      }
      EXPECT_EQ(actual, expected[n].get<std::string>()) << f.name << " message length " << n;
    }
  }
}

TEST(SipHash, MatchesThePublishedOneThreeValuesUnderTheZeroKey) {
  const std::string word = "siphash";
  EXPECT_EQ(siphash64(1, 3, 0, 0, {}), 0xd1fba762150c532cULL);
  EXPECT_EQ(
      siphash64(1, 3, 0, 0, {reinterpret_cast<const std::uint8_t*>(word.data()), word.size()}),
      0x8264ceeccb16bcbeULL);
}

}  // namespace
}  // namespace nimo::assets
