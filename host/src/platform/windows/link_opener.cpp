#include <windows.h>

#include <array>

#include "platform/windows/command_line.h"
#include "platform/windows/process_creation.h"
#include "platform/windows/program_search.h"
#include "platform/windows/system_error_text.h"
#include "platform/windows/unique_handle.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_operating_system.h"

namespace nimo::platform::windows {
namespace {

// An inheritable duplicate of one of the host's standard handles, or nothing when the host has
// none (a program without a console).
UniqueHandle inheritable_copy(DWORD which) {
  const HANDLE own = GetStdHandle(which);
  UniqueHandle copy;
  if (own == nullptr || own == INVALID_HANDLE_VALUE) return copy;
  if (!DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), copy.out(), 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    copy.reset();
  }
  return copy;
}

}  // namespace

std::optional<SystemError> WindowsOperatingSystem::open_with_system_handler(
    const std::string& url) {
  if (url.find('\0') != std::string::npos) return describe_system_error(ERROR_INVALID_PARAMETER);
  const auto program = system_program(L"rundll32.exe");
  if (!program) return describe_system_error(ERROR_FILE_NOT_FOUND);
  // rundll32 hands FileProtocolHandler the rest of its command line as it stands, not a parsed
  // argument, so the link follows unquoted: quotes or escapes would become part of the link.
  std::wstring command_line = build_command_line(*program, {L"url.dll,FileProtocolHandler"});
  command_line += L' ';
  command_line += widen(url);

  PROCESS_INFORMATION started{};
  {
    std::lock_guard<std::mutex> lock(process_creation_lock());
    std::array<UniqueHandle, 3> standard{inheritable_copy(STD_INPUT_HANDLE),
                                         inheritable_copy(STD_OUTPUT_HANDLE),
                                         inheritable_copy(STD_ERROR_HANDLE)};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = standard[0].get();
    startup.hStdOutput = standard[1].get();
    startup.hStdError = standard[2].get();
    if (!CreateProcessW(program->c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup,
                        &started)) {
      return last_system_error();
    }
  }
  // Detached: the handler runs on its own and may outlive the host; its exit is never read.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return std::nullopt;
}

}  // namespace nimo::platform::windows
