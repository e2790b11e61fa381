/*
 * Chooses a response content type for an embedded file: a case-insensitive lookup of the last
 * extension in a fixed table, and failing that a check whether the bytes are strict UTF-8 text.
 */
#include "assets/content_type.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace nimo::assets {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kByExtension{{
    {"css", "text/css; charset=utf-8"},
    {"csv", "text/csv; charset=utf-8"},
    {"gif", "image/gif"},
    {"htm", "text/html; charset=utf-8"},
    {"html", "text/html; charset=utf-8"},
    {"ico", "image/x-icon"},
    {"jpeg", "image/jpeg"},
    {"jpg", "image/jpeg"},
    {"js", "text/javascript; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"otf", "font/otf"},
    {"png", "image/png"},
    {"svg", "image/svg+xml"},
    {"ttf", "font/ttf"},
    {"txt", "text/plain; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"webmanifest", "application/manifest+json"},
    {"webp", "image/webp"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
}};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  // Only the first argument is lowered, so the second must already be lowercase, as every table
  // key is: "JS" matches "js".
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == y; });
}

// Strict UTF-8 check (no overlong forms, no surrogates) that also rejects NUL bytes.
bool is_utf8_text(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t b = bytes[i];
    if (b == 0) return false;
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if ((b & 0xe0) == 0xc0) {
      extra = 1;
      cp = b & 0x1fu;
    } else if ((b & 0xf0) == 0xe0) {
      extra = 2;
      cp = b & 0x0fu;
    } else if ((b & 0xf8) == 0xf0) {
      extra = 3;
      cp = b & 0x07u;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so it must be below the size: a lead byte 0xe2
    // with only one byte after it fails here.
    if (i + extra >= bytes.size()) return false;  // truncated sequence
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (bytes[i + k] & 0x3fu);
    }
    // Indexed by continuation count to reject overlong forms: C0 80 decodes to 0, below the
    // two-byte minimum 0x80.
    constexpr std::array<std::uint32_t, 4> kMinimum{0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string_view content_type_for(std::string_view path, std::span<const std::uint8_t> bytes) {
  const auto slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // A leading dot names a hidden file, not an extension: ".htaccess" is sniffed, "App.JS" maps to
  // JavaScript, and "file." yields an empty extension that matches nothing.
  if (dot != std::string_view::npos && dot != 0) {
    const std::string_view extension = name.substr(dot + 1);
    for (const auto& [known, type] : kByExtension) {
      if (equals_ignoring_case(extension, known)) return type;
    }
  }
  // Files without a known extension are served as text only when every byte passes the check, so
  // any NUL makes them binary.
  return is_utf8_text(bytes) ? "text/plain; charset=utf-8" : "application/octet-stream";
}

}  // namespace nimo::assets
