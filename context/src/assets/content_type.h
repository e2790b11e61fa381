#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nimo::assets {

// The MIME type the host sends with a file, from its extension; text types carry
// "; charset=utf-8". A file without a known extension is text/plain when it is UTF-8 text
// without NUL bytes and application/octet-stream otherwise.
std::string_view content_type_for(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace nimo::assets
