#include "test_programs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <random>
#include <thread>

#include "platform/windows/program_search.h"

namespace nimo::platform::windows::testing {

ProcessResult finished(const RunOutcome& outcome) {
  // ADD_FAILURE marks the test failed but lets it continue, so the caller gets a
  // default-constructed result instead of an exception.
  if (const auto* failure = std::get_if<RunFailure>(&outcome)) {
    ADD_FAILURE() << "the child did not run: kind " << static_cast<int>(failure->kind) << ", "
                  << failure->error.message << " (" << failure->error.code << ")";
    return {};
  }
  return std::get<ProcessResult>(outcome);
}

std::filesystem::path fresh_folder(const std::string& name) {
  // The random number keeps runs that use the same name apart, and anything already at that path
  // is removed first, so the folder starts empty.
  std::random_device random;
  auto folder =
      std::filesystem::temp_directory_path() / ("nimo-" + name + "-" + std::to_string(random()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path own_folder() { return std::filesystem::path(executable_folder()); }

void set_environment(const std::wstring& name, const std::optional<std::wstring>& value) {
  // _wputenv_s also updates the process environment that child processes and Win32 calls see,
  // but takes the empty text for removal: only Win32 itself sets a variable to the empty text.
  _wputenv_s(name.c_str(), value ? value->c_str() : L"");
  if (value && value->empty()) SetEnvironmentVariableW(name.c_str(), L"");
}

std::wstring system_folder() {
  wchar_t folder[MAX_PATH * 4];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH * 4);
  return std::wstring(folder, length);
}

std::optional<std::wstring> environment(const std::wstring& name) {
  const wchar_t* value = _wgetenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::wstring(value);
}

bool wait_for_file(const std::filesystem::path& path, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace nimo::platform::windows::testing
