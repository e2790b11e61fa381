// A child for the argument-quoting tests: prints, as one JSON object, its own path and its
// arguments twice, once as the C runtime split the command line and once as CommandLineToArgvW
// splits it. Both must agree with what the parent meant to pass.
#include <windows.h>
// The shell API after <windows.h>, which it builds on.
#include <shellapi.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  nlohmann::json report;
  wchar_t self[MAX_PATH * 4];
  GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  report["self"] = utf8(self);
  report["crt"] = nlohmann::json::array();
  for (int i = 1; i < argc; ++i) report["crt"].push_back(utf8(argv[i]));

  report["shell"] = nlohmann::json::array();
  int count = 0;
  wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; split != nullptr && i < count; ++i) report["shell"].push_back(utf8(split[i]));
  LocalFree(split);

  const std::string text = report.dump();
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
  return 0;
}
