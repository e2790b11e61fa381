/*
 * Turns the collected front-end files into the packed form the sources are written from.
 * pack_files checks that there are files and an "/index.html", then sorts by path. It gives each
 * distinct content one blob, compresses the blobs on worker threads and hashes the scripts.
 * Finally it builds the perfect hash over the paths and moves each file into the entry of its
 * slot.
 */
#include "packed_assets.h"

#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "script_hash.h"

namespace nimo::pack {
namespace fs = std::filesystem;
namespace {

std::vector<std::uint8_t> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(raw.size()));
  std::size_t size = out.size();
  // The smallest window that spans the whole file compresses exactly as well as the largest,
  // and it bounds the ring buffer the decoder allocates (and faults in) on every request: a
  // 16 MiB window made each decode of main.js some ten times slower.
  int window = BROTLI_MIN_WINDOW_BITS;
  while (window < BROTLI_MAX_WINDOW_BITS && (std::size_t{1} << window) < raw.size() + 16) ++window;
  // The window grows until 2^window is at least size + 16: a 100000-byte file gets 17, since 2^16
  // = 65536 is too small. Tiny files keep the minimum window.
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, window, BROTLI_MODE_GENERIC, raw.size(),
                             raw.data(), &size, out.data())) {
    // An empty result is how failure reaches pack_files, which checks every blob for it.
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<PackedFile> collect_files(const fs::path& folder, const ExcludePatterns& exclude) {
  std::vector<PackedFile> files;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    const std::string relative = fs::relative(item.path(), folder).generic_string();
    if (exclude.excludes(relative)) continue;
    // The blob index is filled in later by pack_files.
    files.push_back({"/" + relative, read_file(item.path()), 0});
  }
  return files;
}

PackResult pack_files(std::vector<PackedFile> files, unsigned threads) {
  if (files.empty()) return {std::nullopt, "the front-end folder holds no files"};
  if (std::none_of(files.begin(), files.end(),
                   [](const PackedFile& f) { return f.path == "/index.html"; })) {
    return {std::nullopt, "the front-end folder has no index.html"};
  }

  // Sorting fixes the order of keys and script hashes whatever order the directory walk produced.
  std::sort(files.begin(), files.end(),
            [](const PackedFile& a, const PackedFile& b) { return a.path < b.path; });
  PackedAssets packed;
  // Identical contents are compressed and stored once.
  std::map<std::vector<std::uint8_t>, std::size_t> blob_of_content;
  std::vector<const std::vector<std::uint8_t>*> distinct;
  for (PackedFile& file : files) {
    // try_emplace adds only contents not seen before, numbering them in order. distinct points at
    // the map's own key, which stays put because std::map nodes do not move.
    auto [it, added] = blob_of_content.try_emplace(file.raw, distinct.size());
    if (added) distinct.push_back(&it->first);
    file.blob = it->second;
  }
  packed.blobs.resize(distinct.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  // At least one worker runs even when hardware_concurrency reports 0.
  for (unsigned t = 0; t < std::max(1u, threads); ++t) {
    workers.emplace_back([&] {
      // Each worker claims the next index from the shared counter, so every blob is compressed by
      // exactly one worker and workers write to different elements.
      for (std::size_t i = next++; i < distinct.size(); i = next++) {
        packed.blobs[i] = compress(*distinct[i]);
      }
    });
  }
  for (auto& worker : workers) worker.join();
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    if (packed.blobs[i].empty()) return {std::nullopt, "Brotli compression failed"};
  }

  for (const PackedFile& file : files) {  // files are in path order
    if (file.path.ends_with(".js")) {
      packed.script_hashes.emplace_back(file.path, script_hash_text(file.raw));
    }
  }

  std::vector<std::string> keys;
  keys.reserve(files.size());
  for (const PackedFile& file : files) keys.push_back(file.path);
  auto index = build_perfect_hash(keys);
  // keys[i] is files[i].path, so slot_of_key[i] gives the slot of files[i].
  if (!index) return {std::nullopt, "no hash key places every path in a slot of its own"};

  packed.entries.resize(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Each file keeps its blob index as it moves into its slot.
    packed.entries[index->slot_of_key[i]] = std::move(files[i]);
  }
  packed.index = std::move(*index);
  return {std::move(packed), {}};
}

}  // namespace nimo::pack
