/*
 * Finds programs by full path without consulting the current folder. `find_program` builds an
 * ordered list of candidate folders and probes each with `file_in`, returning the first one that
 * holds a regular file of that name. `system_program` probes the system folder alone.
 * `filled_text` carries the grow-and-retry buffer convention shared by the environment,
 * system-folder and Windows-folder queries.
 */
#include "platform/windows/program_search.h"

#include <windows.h>

#include <vector>

namespace nimo::platform::windows {
namespace {

// Calls a Win32 function that fills a buffer and returns the length it needs when the buffer is
// too small; empty when the call fails.
template <typename Fill>
std::wstring filled_text(Fill fill) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = fill(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A result below the buffer size is the count of characters written without the terminator;
    // otherwise it is the size the call asks for.
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    // One more than the asked size, so the retry's result falls below the buffer size: asked 300
    // gives 301, and the next call returns 299.
    buffer.resize(static_cast<std::size_t>(length) + 1);
  }
}

// "C:\..." or "\\server\...": a relative entry such as "." would search the current folder
// after all.
bool is_absolute(std::wstring_view folder) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  // Only a drive letter, colon and separator count; a drive-relative "C:tools" is rejected.
  if (folder.size() >= 3 && folder[1] == L':' && separator(folder[2])) return true;
  // Two leading separators, as in "\\server\share" or "\\?\C:\".
  return folder.size() >= 2 && separator(folder[0]) && separator(folder[1]);
}

std::vector<std::wstring> path_folders() {
  const std::wstring path = filled_text(
      [](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(L"PATH", buffer, size); });
  std::vector<std::wstring> folders;
  std::size_t start = 0;
  // `<=` also visits the empty segment after a trailing ';'. An unset PATH yields one empty
  // segment and no folders; "C:\a;;D:\b" yields "C:\a" and "D:\b".
  while (start <= path.size()) {
    auto end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    std::wstring folder = path.substr(start, end - start);
    // A quoted entry such as "\"C:\Program Files\x\"" is unquoted before the absolute check.
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"') {
      folder = folder.substr(1, folder.size() - 2);
    }
    if (is_absolute(folder)) folders.push_back(std::move(folder));
    start = end + 1;
  }
  return folders;
}

bool has_extension(std::wstring_view name) {
  // The dot must lie in the last path component, so "tools.d\run" has no extension and gets
  // ".exe".
  const auto dot = name.find_last_of(L'.');
  return dot != std::wstring_view::npos &&
         name.find_first_of(L"\\/", dot) == std::wstring_view::npos;
}

bool is_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring system_folder() {
  return filled_text([](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
}

// `folder`\`file_name` when that is a file.
std::optional<std::wstring> file_in(const std::wstring& folder, std::wstring_view file_name) {
  if (folder.empty() || file_name.empty()) return std::nullopt;
  std::wstring candidate = folder;
  if (candidate.back() != L'\\' && candidate.back() != L'/') candidate.push_back(L'\\');
  candidate += file_name;
  if (!is_file(candidate)) return std::nullopt;
  return candidate;
}

}  // namespace

std::wstring executable_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    // Doubling: 260, then 520, 1040, and so on until the path fits.
    path.resize(path.size() * 2);  // truncated: GetModuleFileNameW does not say how much it needs
  }
  const auto slash = path.find_last_of(L"\\/");
  // "C:\app\host.exe" gives "C:\app"; a path without a separator gives an empty folder.
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::optional<std::wstring> find_program(std::wstring_view name) {
  if (name.empty()) return std::nullopt;
  std::wstring file_name(name);
  if (!has_extension(file_name)) file_name += L".exe";

  std::vector<std::wstring> folders;
  // The order of pushes is the search order, and the first match wins. An empty folder from a
  // failed query is skipped by `file_in`.
  folders.push_back(executable_folder());
  folders.push_back(system_folder());
  folders.push_back(
      filled_text([](wchar_t* buffer, DWORD size) { return GetWindowsDirectoryW(buffer, size); }));
  for (auto& folder : path_folders()) folders.push_back(std::move(folder));

  for (const auto& folder : folders) {
    if (auto candidate = file_in(folder, file_name)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::wstring> system_program(std::wstring_view file_name) {
  // An empty system folder makes `file_in` return nothing.
  return file_in(system_folder(), file_name);
}

}  // namespace nimo::platform::windows
