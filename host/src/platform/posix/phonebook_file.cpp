/*
 * Reads, edits and writes rasphone.pbk-style INI files in memory: load parses the text into
 * ordered entries of ordered key=value settings, find, add and remove work on that list, and save
 * writes it back whole with CRLF line ends. Entry names compare without regard to case through
 * GLib's Unicode case folding; setting keys compare exactly.
 */
#include "platform/posix/phonebook_file.h"

#include <glib.h>

#include <memory>
#include <sstream>

namespace nimo::platform::posix {
namespace {

std::string casefolded(const std::string& text) {
  std::unique_ptr<gchar, decltype(&g_free)> folded(
      g_utf8_casefold(text.data(), static_cast<gssize>(text.size())), &g_free);
  return folded ? std::string(folded.get()) : text;
}

std::string_view without_carriage_return(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  if (!g_utf8_validate(a.data(), static_cast<gssize>(a.size()), nullptr) ||
      !g_utf8_validate(b.data(), static_cast<gssize>(b.size()), nullptr)) {
    // Invalid UTF-8 cannot be folded, so such names match byte for byte only.
    return a == b;
  }
  return casefolded(a) == casefolded(b);
}

std::string PhonebookEntry::setting(const std::string& key) const {
  for (const auto& [k, v] : settings) {
    // Keys match exactly and the first match wins; set replaces that same first match, or appends,
    // keeping the file's order.
    if (k == key) return v;
  }
  return {};
}

void PhonebookEntry::set(const std::string& key, const std::string& value) {
  for (auto& [k, v] : settings) {
    if (k == key) {
      v = value;
      return;
    }
  }
  settings.emplace_back(key, value);
}

std::optional<PhonebookFile> PhonebookFile::load(const std::filesystem::path& file) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr)) return std::nullopt;
  const std::string text(contents, length);
  g_free(contents);
  if (text.find('\0') != std::string::npos) return std::nullopt;
  std::string_view rest(text);
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  if (rest.starts_with(byte_order_mark)) rest.remove_prefix(byte_order_mark.size());
  PhonebookFile phonebook;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = without_carriage_return(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // Blank means spaces and tabs only; checking for blank first makes line.front() safe to read.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == ';') continue;
    // "[Office]" opens entry "Office"; "[]" opens an entry with an empty name.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      phonebook.entries_.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c", untrimmed; a setting
    // before any section rejects the file.
    if (equals == std::string_view::npos || phonebook.entries_.empty()) return std::nullopt;
    phonebook.entries_.back().settings.emplace_back(std::string(line.substr(0, equals)),
                                                    std::string(line.substr(equals + 1)));
  }
  return phonebook;
}

bool PhonebookFile::something_at(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(file, error);
  // symlink_status counts a dangling link as present, and any error other than a missing file
  // counts as something there.
  return error ? error != std::errc::no_such_file_or_directory
               : status.type() != std::filesystem::file_type::not_found;
}

bool PhonebookFile::save(const std::filesystem::path& file) const {
  std::error_code error;
  // The error is not checked here; when the folders are missing, g_file_set_contents fails and
  // save returns false.
  std::filesystem::create_directories(file.parent_path(), error);
  std::ostringstream text;
  for (const PhonebookEntry& entry : entries_) {
    text << '[' << entry.name << "]\r\n";
    for (const auto& [key, value] : entry.settings) text << key << '=' << value << "\r\n";
    text << "\r\n";
  }
  const std::string bytes = text.str();
  return g_file_set_contents(file.c_str(), bytes.data(), static_cast<gssize>(bytes.size()),
                             nullptr) != FALSE;
}

const PhonebookEntry* PhonebookFile::find(const std::string& name) const {
  for (const PhonebookEntry& entry : entries_) {
    // Returns the first matching entry; the pointer lasts only until entries_ changes.
    if (equal_ignoring_case(entry.name, name)) return &entry;
  }
  return nullptr;
}

PhonebookEntry& PhonebookFile::add(std::string name) {
  // No check for an existing name: a duplicate is appended and find keeps returning the earlier
  // one.
  entries_.push_back({std::move(name), {}});
  return entries_.back();
}

bool PhonebookFile::remove(const std::string& name) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (equal_ignoring_case(it->name, name)) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace nimo::platform::posix
