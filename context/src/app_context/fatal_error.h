#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace nimo {

// A failure that ends the thread it happens on. It remembers where it was raised so the
// fatal-error report can name the failing step.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message,
                      std::source_location where = std::source_location::current())
      : std::runtime_error(message), where_(where) {}

  const std::source_location& where() const { return where_; }

 private:
  std::source_location where_;
};

}  // namespace nimo
