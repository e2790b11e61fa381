#pragma once

#include <string>

#include "shell/builtin_services.h"

namespace nimo::browser_harness {

// The harness has no window of its own; the window service speaks for this stand-in, which
// starts with the window's configured title and keeps whatever the page sets.
class HarnessWindow final : public shell::WindowControl {
 public:
  explicit HarnessWindow(std::string title) : title_(std::move(title)) {}
  std::string title() const override { return title_; }
  void set_title(const std::string& title) override { title_ = title; }

 private:
  std::string title_;
};

}  // namespace nimo::browser_harness
