// Stands in for rundll32.exe in the link opener tests. It writes its arguments, one per line, to
// the file named by NIMO_LINK_RECORD and marks that with a file ending in ".started", then stays
// alive until a file of that name followed by ".release" appears (or 20 seconds pass), and marks
// its end with a file ending in ".exited".
// A host that waited for it would only get control back after the end mark exists.
#include <windows.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  wchar_t record[MAX_PATH * 4];
  if (GetEnvironmentVariableW(L"NIMO_LINK_RECORD", record, MAX_PATH * 4) == 0) return 2;
  const std::wstring record_path = record;

  std::string lines;
  for (int i = 1; i < argc; ++i) lines += utf8(argv[i]) + "\n";
  // The mark follows the closed record, so the test never reads half of it.
  write_file(record_path, lines);
  write_file(record_path + L".started", "");

  const std::wstring release = record_path + L".release";
  for (int waited = 0; waited < 20000; waited += 50) {
    if (GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(50);
  }
  write_file(record_path + L".exited", "");
  return 0;
}
