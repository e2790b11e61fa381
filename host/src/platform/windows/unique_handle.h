/*
 * Moves ownership of a single Win32 handle and closes it on reset or destruction; copying is
 * deleted.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace nimo::platform::windows {

// Owns one kernel handle and closes it when it goes out of scope.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    // The self-move check keeps `reset` from closing the handle it is about to keep.
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  HANDLE get() const { return handle_; }
  // Closes any held handle first, so a call that writes a fresh handle through the pointer cannot
  // leak the old one.
  HANDLE* out() {
    reset();
    return &handle_;
  }
  // Null and INVALID_HANDLE_VALUE both count as empty, and `reset` closes neither.
  explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  void reset(HANDLE handle = nullptr) {
    if (*this) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace nimo::platform::windows
