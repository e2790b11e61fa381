#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimo::access {

// A label pattern: "*" matches any run of characters, "?" one character, "\" escapes the next
// one; everything else matches itself.
class WildcardPattern {
 public:
  // Nothing for a pattern that ends in a lone "\".
  static std::optional<WildcardPattern> compile(std::string_view pattern);

  bool matches(std::string_view label) const;
  const std::string& text() const { return text_; }

 private:
  explicit WildcardPattern(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace nimo::access
