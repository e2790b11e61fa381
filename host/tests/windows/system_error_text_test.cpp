#include "platform/windows/system_error_text.h"

#include <gtest/gtest.h>

namespace nimo::platform::windows {
namespace {

// The texts end up inside a sentence followed by " (os error N)", so they must not carry the
// line break that FormatMessageW puts at their end.
TEST(WindowsSystemErrorText, GivesTheSystemsTextWithoutItsLineBreak) {
  for (const std::uint32_t code : {2u, 5u, 87u, 0x20001234u}) {
    const auto error = describe_system_error(code);
    EXPECT_EQ(error.code, code);
    EXPECT_FALSE(error.message.empty()) << code;
    EXPECT_EQ(error.message.find_first_of("\r\n"), std::string::npos) << error.message;
    EXPECT_NE(error.message.back(), ' ') << error.message;
  }
}

}  // namespace
}  // namespace nimo::platform::windows
