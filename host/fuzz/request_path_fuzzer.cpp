// Request paths of the private origin against the embedded front end, as the window looks them
// up: any path (escapes, stray "%", very long ones) answers with the first fallback that exists,
// and every embedded file is found again under any percent-escaped spelling of its path.
#include <array>
#include <string>
#include <string_view>

#include "assets/embedded_assets.h"
#include "assets/resolve_asset.h"
#include "fuzz_support.h"

namespace {

using nimo::fuzz::require;

const nimo::assets::AssetTable& table() {
  static const nimo::assets::AssetTable embedded = nimo::assets::embedded_asset_table();
  return embedded;
}

// Decoding a large file (the main script) takes tens of milliseconds under the sanitizers and
// says nothing about the lookup; requests that land on one are checked up to the entry found.
constexpr std::size_t kLargestDecodedPerInput = 16 * 1024;

void check_fallbacks(std::string_view request_path) {
  const std::string key = nimo::assets::request_key(request_path);
  require(key.starts_with('/'), "a key starts with /");
  const std::array<std::string, 4> candidates{key, key + ".html", key + "/index.html",
                                              "/index.html"};
  const nimo::assets::AssetEntry* first = nullptr;
  for (const std::string& candidate : candidates) {
    first = table().find(candidate);
    if (first != nullptr) break;
  }
  require(first != nullptr, "every path answers, at the latest with the start page");
  if (first->data.size() > kLargestDecodedPerInput) return;
  const auto resolved = nimo::assets::resolve_asset(table(), request_path);
  require(resolved && resolved->key == first->path, "the first fallback that exists answers");
  require(!resolved->content_type.empty(), "every answer has a content type");
}

// The path of one embedded file, chosen by the input, with the bytes the input marks written as
// escapes (upper- or lower-case hex) and perhaps a closing "/": it must find that file.
void check_escaped_spelling(std::string_view input) {
  const auto entries = table().iterate();
  if (entries.empty() || input.size() < 2) return;
  const auto choice =
      static_cast<unsigned char>(input[0]) << 8 | static_cast<unsigned char>(input[1]);
  const std::string_view path = entries[static_cast<std::size_t>(choice) % entries.size()].path;
  constexpr std::string_view upper = "0123456789ABCDEF";
  constexpr std::string_view lower = "0123456789abcdef";
  std::string request = "/";
  for (std::size_t i = 1; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    const auto mark = 2 + i < input.size() ? static_cast<unsigned char>(input[2 + i]) : 0;
    if (mark % 3 == 0 && path[i] != '%') {
      request.push_back(path[i]);
    } else {
      const std::string_view hex = mark % 3 == 1 ? upper : lower;
      request.push_back('%');
      request.push_back(hex[byte >> 4]);
      request.push_back(hex[byte & 0xF]);
    }
  }
  if (input.size() % 2 == 1) request.push_back('/');
  // The key alone decides which file answers; decoding it again would add nothing.
  const nimo::assets::AssetEntry* found = table().find(nimo::assets::request_key(request));
  require(found != nullptr && found->path == path, "an escaped path finds its own file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = nimo::fuzz::text_of(data, size);
  // The window hands over the path as a C string: it ends at the first NUL.
  const std::string_view request_path = input.substr(0, input.find('\0'));
  check_fallbacks(request_path);
  check_escaped_spelling(input);
  // Paths far longer than any file name, built from the input so they vary.
  if (!request_path.empty() && request_path.front() == '/' && request_path.size() < 64 &&
      input.size() % 16 == 0) {
    std::string long_path;
    while (long_path.size() < 32 * 1024) long_path.append(request_path);
    check_fallbacks(long_path);
  }
  return 0;
}
