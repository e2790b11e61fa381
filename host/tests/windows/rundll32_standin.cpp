// Stands in for the system's rundll32.exe in the link opener tests. Like rundll32, it takes the
// first word of its command line as the DLL entry and hands over the rest of the line untouched,
// not as parsed arguments. It writes its own path, that entry and that rest, each followed by a
// line feed, to the file named by NIMO_LINK_RECORD and marks that with a file ending in
// ".started", then stays alive until a file of that name followed by ".release" appears (or 20
// seconds pass), and marks its end with a file ending in ".exited".
// A host that waited for it would only get control back after the end mark exists.
#include <windows.h>

#include <string>
#include <string_view>

namespace {

std::string utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
  }
  return out;
}

void write_file(const std::wstring& path, const std::string& bytes) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view skip_blanks(std::wstring_view line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  return line;
}

// The program's own word: up to the closing quote when it starts with one (no escapes there),
// otherwise up to the first blank.
std::wstring_view after_program(std::wstring_view line) {
  if (!line.empty() && line.front() == L'"') {
    const auto close = line.find(L'"', 1);
    return close == std::wstring_view::npos ? std::wstring_view{} : line.substr(close + 1);
  }
  const auto blank = line.find_first_of(L" \t");
  return blank == std::wstring_view::npos ? std::wstring_view{} : line.substr(blank);
}

}  // namespace

int wmain(int, wchar_t**) {
  wchar_t record[MAX_PATH * 4];
  if (GetEnvironmentVariableW(L"NIMO_LINK_RECORD", record, MAX_PATH * 4) == 0) return 2;
  const std::wstring record_path = record;
  wchar_t self[MAX_PATH * 4];
  const DWORD self_length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);

  std::wstring_view rest = skip_blanks(after_program(GetCommandLineW()));
  const auto entry_end = rest.find_first_of(L" \t");
  const std::wstring_view entry = rest.substr(0, entry_end);
  rest = entry_end == std::wstring_view::npos ? std::wstring_view{}
                                              : skip_blanks(rest.substr(entry_end));

  // The mark follows the closed record, so the test never reads half of it.
  write_file(record_path, utf8(std::wstring_view(self, self_length)) + "\n" + utf8(entry) + "\n" +
                              utf8(rest) + "\n");
  write_file(record_path + L".started", "");

  const std::wstring release = record_path + L".release";
  for (int waited = 0; waited < 20000; waited += 50) {
    if (GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(50);
  }
  write_file(record_path + L".exited", "");
  return 0;
}
