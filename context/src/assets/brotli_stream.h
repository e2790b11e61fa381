#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nimo::assets {

// Decodes one complete Brotli stream, reading and writing through 4,096-byte working buffers.
// Nothing when the stream is corrupt, truncated or followed by stray bytes.
std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> stream);

}  // namespace nimo::assets
