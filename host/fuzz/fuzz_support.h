#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// What the fuzz targets share: a failed expectation ends the run as a crash, so libFuzzer keeps
// the input that caused it.
namespace nimo::fuzz {

// Only the fixed description is printed; the input itself is in the crash file libFuzzer writes.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
  std::abort();
}

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace nimo::fuzz
