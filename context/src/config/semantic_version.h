#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimo::config {

// A semantic version: MAJOR.MINOR.PATCH with optional "-pre.release" and "+build" parts.
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre_release;
  std::string build;

  bool operator==(const SemanticVersion&) const = default;
};

// Nothing unless `text` is a well-formed semantic version: numbers without leading zeros,
// identifiers of [0-9A-Za-z-], numeric pre-release identifiers without leading zeros.
std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace nimo::config
