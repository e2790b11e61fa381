#include "test_programs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>
#include <thread>

#include "platform/windows/program_search.h"

namespace nimo::platform::windows::testing {

ProcessResult finished(const RunOutcome& outcome) {
  if (const auto* failure = std::get_if<RunFailure>(&outcome)) {
    ADD_FAILURE() << "the child did not run: kind " << static_cast<int>(failure->kind) << ", "
                  << failure->error.message << " (" << failure->error.code << ")";
    return {};
  }
  return std::get<ProcessResult>(outcome);
}

std::filesystem::path fresh_folder(const std::string& name) {
  std::random_device random;
  auto folder =
      std::filesystem::temp_directory_path() / ("nimo-" + name + "-" + std::to_string(random()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path own_folder() { return std::filesystem::path(executable_folder()); }

void set_environment(const std::wstring& name, const std::optional<std::wstring>& value) {
  // _wputenv_s also updates the process environment that child processes and Win32 calls see.
  _wputenv_s(name.c_str(), value ? value->c_str() : L"");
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
