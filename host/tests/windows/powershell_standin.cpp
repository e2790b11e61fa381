// Stands in for powershell.exe in the Windows runner tests. It accepts exactly the runner's
// switches and reads the script as a list of actions separated by "|":
//   out=TEXT  err=TEXT   write TEXT to standard output / error (escapes: \n \r \t \\ \| \xHH)
//   exit=N               end with exit code N (default 0)
//   flood=N              write N bytes to each output stream, alternating in 4 KiB chunks
//   stdin                read standard input to its end and print "stdin bytes: " and the count
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

void write_all(DWORD stream, const std::string& bytes) {
  const HANDLE handle = GetStdHandle(stream);
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                   nullptr)) {
      ExitProcess(91);
    }
    done += written;
  }
}

std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char next = text[++i];
    if (next == 'n')
      out.push_back('\n');
    else if (next == 'r')
      out.push_back('\r');
    else if (next == 't')
      out.push_back('\t');
    else if (next == 'x' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(std::strtoul(text.substr(i + 1, 2).c_str(), nullptr, 16)));
      i += 2;
    } else
      out.push_back(next);
  }
  return out;
}

std::vector<std::string> actions_of(const std::string& script) {
  std::vector<std::string> actions(1);
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\\' && i + 1 < script.size()) {
      actions.back() += script.substr(i, 2);
      ++i;
    } else if (script[i] == '|') {
      actions.emplace_back();
    } else {
      actions.back().push_back(script[i]);
    }
  }
  return actions;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> expected{L"-NoLogo",      L"-NoProfile", L"-NonInteractive",
                                           L"-WindowStyle", L"Hidden",     L"-Command"};
  if (argc != 8 || std::vector<std::wstring>(argv + 1, argv + 7) != expected) {
    write_all(STD_ERROR_HANDLE, "unexpected arguments");
    return 90;
  }
  int exit_code = 0;
  for (const auto& action : actions_of(utf8(argv[7]))) {
    const auto equals = action.find('=');
    const std::string name = action.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : action.substr(equals + 1);
    if (name == "out") {
      write_all(STD_OUTPUT_HANDLE, unescape(value));
    } else if (name == "err") {
      write_all(STD_ERROR_HANDLE, unescape(value));
    } else if (name == "exit") {
      exit_code = std::atoi(value.c_str());
    } else if (name == "flood") {
      const std::size_t total = std::strtoull(value.c_str(), nullptr, 10);
      for (std::size_t done = 0; done < total; done += 4096) {
        const std::size_t chunk = total - done < 4096 ? total - done : 4096;
        write_all(STD_OUTPUT_HANDLE, std::string(chunk, 'o'));
        write_all(STD_ERROR_HANDLE, std::string(chunk, 'e'));
      }
    } else if (name == "stdin") {
      std::size_t count = 0;
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) &&
             got > 0) {
        count += got;
      }
      write_all(STD_OUTPUT_HANDLE, "stdin bytes: " + std::to_string(count));
    } else if (!name.empty()) {
      write_all(STD_ERROR_HANDLE, "unknown action " + name);
      return 92;
    }
  }
  return exit_code;
}
