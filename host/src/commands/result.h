#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace nimo::commands {

// The error text of a step that failed; the first failure ends a command and its text is what
// the page's promise is rejected with.
struct Failure {
  std::string text;
};

// A step's success value or its failure text.
template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}            // NOLINT: implicit on purpose
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT

  bool ok() const { return std::holds_alternative<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const Failure& failure() const { return std::get<Failure>(state_); }

 private:
  std::variant<T, Failure> state_;
};

// A step that yields nothing on success: nothing, or the failure.
using Status = std::optional<Failure>;

inline Failure fail(std::string text) { return Failure{std::move(text)}; }

}  // namespace nimo::commands
