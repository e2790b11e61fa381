#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_table.h"

namespace nimo::assets {

// The key a request path of the private origin is looked up with: the leading "/" of the path
// is dropped, one trailing "/" removed, percent-escapes decoded, an empty path read as
// "index.html", and a leading "/" put back. "/" -> "/index.html", "/a%2Bb/" -> "/a+b".
std::string request_key(std::string_view request_path);

// What the private origin answers for one request.
struct ResolvedAsset {
  std::string key;  // the entry that answered, which may be a fallback
  std::vector<std::uint8_t> bytes;
  std::string_view content_type;
};

// Looks the request up as the host serves it: the key, then key + ".html", then key +
// "/index.html", then "/index.html". Nothing only when not even "/index.html" decodes.
std::optional<ResolvedAsset> resolve_asset(const AssetTable& table, std::string_view request_path);

}  // namespace nimo::assets
