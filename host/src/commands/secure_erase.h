#pragma once

#include <cstddef>
#include <string>

namespace nimo::commands {

// Overwrites memory that held a secret. The volatile stores are not removed by the optimiser even
// when the memory is released right after.
inline void secure_erase(void* data, std::size_t size) {
  auto* bytes = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

template <typename Char>
void secure_erase(std::basic_string<Char>& text) {
  // The whole capacity: a text that shrank may have left older characters behind its end.
  secure_erase(text.data(), text.capacity() * sizeof(Char));
  text.clear();
}

// A text holding a secret that is overwritten when it goes out of scope.
template <typename Char>
class ErasedOnExit {
 public:
  explicit ErasedOnExit(std::basic_string<Char>& text) : text_(text) {}
  ErasedOnExit(const ErasedOnExit&) = delete;
  ErasedOnExit& operator=(const ErasedOnExit&) = delete;
  ~ErasedOnExit() { secure_erase(text_); }

 private:
  std::basic_string<Char>& text_;
};

}  // namespace nimo::commands
