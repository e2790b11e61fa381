/*
 * Sets APPDATA to various values and checks what application_data_folder returns: the value as
 * UTF-8, or no folder when the variable is missing, empty or holds an unpaired surrogate. SetUp
 * saves the variable and TearDown puts it back, so later tests see it unchanged.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/windows/windows_operating_system.h"
#include "test_programs.h"

namespace nimo::platform::windows {
namespace {

class WindowsApplicationData : public ::testing::Test {
 protected:
  void SetUp() override { original_ = testing::environment(L"APPDATA"); }
  void TearDown() override { testing::set_environment(L"APPDATA", original_); }
  std::optional<std::wstring> original_;
};

TEST_F(WindowsApplicationData, ReadsTheVariableAsUnicodeText) {
  // The 400-unit value is longer than MAX_PATH (260) and must still come back whole; a trailing
  // backslash is kept as given.
  const struct {
    std::optional<std::wstring> value;
    std::optional<std::string> folder;
  } cases[] = {
      {L"C:\\users\\nimo\\AppData\\Roaming", "C:\\users\\nimo\\AppData\\Roaming"},
      {L"C:\\Users\\J\u00fcrgen \u96ea\\AppData\\Roaming\\",
       "C:\\Users\\J\xc3\xbcrgen \xe9\x9b\xaa\\AppData\\Roaming\\"},
      {L"D:\\\U0001F600", "D:\\\xf0\x9f\x98\x80"},
      {std::wstring(400, L'a'), std::string(400, 'a')},
      {std::nullopt, std::nullopt},
      {std::wstring(), std::nullopt},
      {std::wstring(L"C:\\bad\xD800 half"), std::nullopt},
      {std::wstring(L"C:\\bad\xDC00"), std::nullopt},
  };
  WindowsOperatingSystem system;
  for (const auto& c : cases) {
    testing::set_environment(L"APPDATA", c.value);
    // An empty variable is a real state on Windows, not only a missing one.
    if (c.value && c.value->empty()) {
      wchar_t probe[1];
      // GetEnvironmentVariableW returns 0 both for a missing and for an empty variable; only the
      // last error tells them apart, so it is cleared first and must stay ERROR_SUCCESS.
      SetLastError(ERROR_SUCCESS);
      ASSERT_EQ(GetEnvironmentVariableW(L"APPDATA", probe, 1), 0u);
      ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "APPDATA is not set empty";
    }
    EXPECT_EQ(system.application_data_folder(), c.folder)
        << (c.folder ? *c.folder : std::string("(no folder)"));
  }
}

}  // namespace
}  // namespace nimo::platform::windows
