#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace nimo::pack {

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data);

// Standard Base64 (RFC 4648 alphabet, "=" padding).
std::string base64(std::span<const std::uint8_t> data);

// The content-security source expression of a script: "'sha256-" + Base64 of the SHA-256 of
// the text with every CR LF read as LF + "'".
std::string script_hash_text(std::span<const std::uint8_t> script);

}  // namespace nimo::pack
