#include <windows.h>

#include <optional>
#include <system_error>
#include <thread>

#include "platform/windows/command_line.h"
#include "platform/windows/process_creation.h"
#include "platform/windows/program_search.h"
#include "platform/windows/system_error_text.h"
#include "platform/windows/unique_handle.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_operating_system.h"

namespace nimo::platform::windows {
namespace {

RunFailure system_failure(DWORD code) {
  return RunFailure{RunFailure::Kind::system, describe_system_error(code)};
}

// Reads a pipe until every writer has closed it. Nothing on success, otherwise the error code.
std::optional<DWORD> read_to_end(HANDLE pipe, std::string& into) {
  char buffer[16 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(pipe, buffer, sizeof buffer, &got, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE) return std::nullopt;
      return error;
    }
    if (got == 0) return std::nullopt;
    into.append(buffer, got);
  }
}

struct ChildEnds {
  UniqueHandle input, output, error;
};

struct ParentEnds {
  UniqueHandle output, error;
};

// The null device for the child's input and one pipe per output stream; only the child's ends
// are inheritable.
std::optional<DWORD> make_standard_streams(ChildEnds& child, ParentEnds& parent) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  child.input.reset(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inheritable, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!child.input) return GetLastError();
  if (!CreatePipe(parent.output.out(), child.output.out(), &inheritable, 0)) return GetLastError();
  if (!CreatePipe(parent.error.out(), child.error.out(), &inheritable, 0)) return GetLastError();
  if (!SetHandleInformation(parent.output.get(), HANDLE_FLAG_INHERIT, 0) ||
      !SetHandleInformation(parent.error.get(), HANDLE_FLAG_INHERIT, 0)) {
    return GetLastError();
  }
  return std::nullopt;
}

}  // namespace

RunOutcome WindowsOperatingSystem::run_hidden(std::string_view program_name,
                                              const std::vector<std::string>& arguments) {
  // No command line can carry U+0000; refuse before anything is looked up or started.
  if (program_name.find('\0') != std::string_view::npos) {
    return RunFailure{RunFailure::Kind::nul_in_argument, {}};
  }
  std::vector<std::wstring> wide_arguments;
  wide_arguments.reserve(arguments.size());
  for (const auto& argument : arguments) {
    if (argument.find('\0') != std::string::npos) {
      return RunFailure{RunFailure::Kind::nul_in_argument, {}};
    }
    wide_arguments.push_back(widen(argument));
  }

  const auto program = find_program(widen(program_name));
  if (!program) return RunFailure{RunFailure::Kind::program_not_found, {}};
  std::wstring command_line = build_command_line(*program, wide_arguments);

  ParentEnds parent;
  PROCESS_INFORMATION started{};
  {
    std::lock_guard<std::mutex> lock(process_creation_lock());
    ChildEnds child;
    if (const auto error = make_standard_streams(child, parent)) return system_failure(*error);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child.input.get();
    startup.hStdOutput = child.output.get();
    startup.hStdError = child.error.get();
    if (!CreateProcessW(program->c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup,
                        &started)) {
      return system_failure(GetLastError());
    }
    // The child's ends close here, so each pipe reports its end once the child (and anything it
    // passed them on to) is done writing.
  }
  UniqueHandle process(started.hProcess);
  UniqueHandle thread(started.hThread);

  // Both streams are drained at once: a child that fills one pipe while the host waits on the
  // other would otherwise stall for ever.
  // A stream that fails to read is closed at once, so the child sees a broken pipe instead of
  // blocking on it while the host waits for the child.
  ProcessResult result;
  std::optional<DWORD> error_stream_failure;
  std::thread error_reader;
  try {
    error_reader = std::thread([&] {
      error_stream_failure = read_to_end(parent.error.get(), result.standard_error);
      if (error_stream_failure) parent.error.reset();
    });
  } catch (const std::system_error&) {
    parent.output.reset();
    parent.error.reset();
    WaitForSingleObject(process.get(), INFINITE);
    return system_failure(ERROR_NOT_ENOUGH_MEMORY);
  }
  const auto output_stream_failure = read_to_end(parent.output.get(), result.standard_output);
  if (output_stream_failure) parent.output.reset();
  error_reader.join();

  if (WaitForSingleObject(process.get(), INFINITE) == WAIT_FAILED) {
    return system_failure(GetLastError());
  }
  if (output_stream_failure) return system_failure(*output_stream_failure);
  if (error_stream_failure) return system_failure(*error_stream_failure);
  DWORD exit_code = 0;
  if (!GetExitCodeProcess(process.get(), &exit_code)) return system_failure(GetLastError());
  result.exit_code = exit_code;
  return result;
}

}  // namespace nimo::platform::windows
