#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exclude_patterns.h"
#include "perfect_hash.h"

namespace nimo::pack {

// One carried file, before and after compression.
struct PackedFile {
  std::string path;  // "/index.html"
  std::vector<std::uint8_t> raw;
  std::size_t blob = 0;  // index into PackedAssets::blobs
};

// The whole front end as it is embedded: entries in slot order, each distinct content stored
// once, and the script hashes in byte order of their paths.
struct PackedAssets {
  std::vector<PackedFile> entries;  // slot order
  std::vector<std::vector<std::uint8_t>> blobs;
  std::vector<std::pair<std::string, std::string>> script_hashes;  // path, hash text
  PerfectHash index;
};

// Reads every regular file under `folder` that `exclude` does not name, keyed "/" + its path
// relative to `folder` with "/" separators.
std::vector<PackedFile> collect_files(const std::filesystem::path& folder,
                                      const ExcludePatterns& exclude);

// Brotli-compresses every file (quality 11, the largest window), shares identical contents,
// hashes the scripts and orders the entries by slot. Fails with a reason.
struct PackResult {
  std::optional<PackedAssets> assets;
  std::string error;
};
PackResult pack_files(std::vector<PackedFile> files, unsigned threads);

}  // namespace nimo::pack
