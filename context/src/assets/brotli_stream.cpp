/*
 * Decodes a Brotli stream by feeding the library's streaming decoder through fixed input and
 * output buffers, appending each output chunk to the result. The loop refills input only when the
 * decoder has used all it had, and success also requires every input byte to have been consumed.
 */
#include "assets/brotli_stream.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace nimo::assets {

std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> stream) {
  constexpr std::size_t kWorkingBuffer = 4096;
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;

  std::vector<std::uint8_t> out;
  // Reserves the compressed size as a lower guess; the vector still grows as chunks arrive.
  out.reserve(stream.size());
  std::array<std::uint8_t, kWorkingBuffer> in_buffer{};
  std::array<std::uint8_t, kWorkingBuffer> out_buffer{};
  std::size_t consumed = 0;  // bytes of `stream` copied into the input buffer so far
  std::size_t available_in = 0;
  const std::uint8_t* next_in = in_buffer.data();

  for (;;) {
    if (available_in == 0 && consumed < stream.size()) {
      const std::size_t n = std::min(kWorkingBuffer, stream.size() - consumed);
      std::copy_n(stream.data() + consumed, n, in_buffer.data());
      consumed += n;
      available_in = n;
      next_in = in_buffer.data();
    }
    std::size_t available_out = out_buffer.size();
    std::uint8_t* next_out = out_buffer.data();
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // Copied before the result is examined, because the decoder may fill the buffer and return
    // NEEDS_MORE_OUTPUT, or write its last bytes with SUCCESS.
    out.insert(out.end(), out_buffer.data(), next_out);
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Bytes after the end of the stream mean the entry is not what was stored.
        if (available_in != 0 || consumed != stream.size()) return std::nullopt;
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        // An empty stream lands here at once.
        if (consumed == stream.size()) return std::nullopt;  // truncated
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        break;
      case BROTLI_DECODER_RESULT_ERROR:
      default:
        return std::nullopt;
    }
  }
}

}  // namespace nimo::assets
