/*
 * Computes the content-security hash text of a script. CR LF pairs are read as LF, the text is
 * hashed with SHA-256 through EVP_Digest, and the 32-byte digest is Base64-encoded with
 * EVP_EncodeBlock and wrapped as "'sha256-...'".
 */
#include "script_hash.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

namespace nimo::pack {

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("SHA-256 could not be computed");
  }
  return digest;
}

std::string base64(std::span<const std::uint8_t> data) {
  // EVP_EncodeBlock writes 4 characters per 3 bytes, "=" padded, plus a terminating NUL.
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                      static_cast<int>(data.size()));
  // A 32-byte digest gives 4 * 11 = 44 characters; the resize drops the NUL slot.
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::string script_hash_text(std::span<const std::uint8_t> script) {
  std::vector<std::uint8_t> normalised;
  normalised.reserve(script.size());
  for (std::size_t i = 0; i < script.size(); ++i) {
    // Only a CR directly followed by LF is dropped; a lone CR is hashed as it is.
    if (script[i] == '\r' && i + 1 < script.size() && script[i + 1] == '\n') continue;
    normalised.push_back(script[i]);
  }
  return "'sha256-" + base64(sha256(normalised)) + "'";
}

}  // namespace nimo::pack
