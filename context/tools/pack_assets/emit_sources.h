#pragma once

#include <filesystem>
#include <string>

#include "packed_assets.h"

namespace nimo::pack {

// Writes the table as generated sources into `out_dir`: web_assets.bin (the distinct
// compressed contents, back to back), web_assets.S (which assembles the .bin into read-only
// data), web_assets.cpp (the index, entries and hashes that refer to it) and
// web_assets_manifest.tsv (path, raw size, compressed size, slot; for people, not the build).
// Files whose content did not change are left alone so the build does not redo its work.
std::string emit_sources(const PackedAssets& assets, const std::filesystem::path& out_dir);

// A C++ string literal holding `bytes` exactly.
std::string cpp_string_literal(std::string_view bytes);

}  // namespace nimo::pack
