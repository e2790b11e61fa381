/*
 * Turns a request path into a table key and finds the entry that answers it. request_key trims one
 * slash at each end, decodes percent-escapes and maps an empty path to "index.html". resolve_asset
 * then tries four candidate keys in a fixed order and takes the content type from the candidate
 * that hit.
 */
#include "assets/resolve_asset.h"

#include <array>

#include "assets/content_type.h"

namespace nimo::assets {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes; a "%" not followed by two hex digits stays as it is. "+" is a plain
// character in a path.
std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound keeps both hex digits inside the text, so a "%4" at the very end is copied as two
    // plain characters.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::string request_key(std::string_view request_path) {
  std::string_view path = request_path;
  if (path.starts_with('/')) path.remove_prefix(1);
  if (path.ends_with('/')) path.remove_suffix(1);
  // Decoding comes after trimming, so an escaped slash survives: "/a%2F" trims to "a%2F" and
  // becomes the key "/a/".
  std::string decoded = percent_decode(path);
  if (decoded.empty()) decoded = "index.html";
  return "/" + decoded;
}

std::optional<ResolvedAsset> resolve_asset(const AssetTable& table, std::string_view request_path) {
  const std::string key = request_key(request_path);
  const std::array<std::string, 4> candidates{key, key + ".html", key + "/index.html",
                                              "/index.html"};
  for (const std::string& candidate : candidates) {
    if (auto bytes = table.get(candidate)) {
      // The type follows the candidate, not the request, so "/about" answered by "/about.html" is
      // typed by the ".html" extension.
      const std::string_view type = content_type_for(candidate, *bytes);
      return ResolvedAsset{candidate, std::move(*bytes), type};
    }
  }
  return std::nullopt;
}

}  // namespace nimo::assets
