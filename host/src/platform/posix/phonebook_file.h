#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nimo::platform::posix {

// One entry of a phone book: an INI section named after the VPN profile.
struct PhonebookEntry {
  std::string name;
  std::vector<std::pair<std::string, std::string>> settings;

  // The value of `key`, or the empty text.
  std::string setting(const std::string& key) const;
  void set(const std::string& key, const std::string& value);
};

// A phone book file (rasphone.pbk): INI sections named after the profiles, with the server
// address under PhoneNumber and the tunnel type under VpnStrategy. Entry names compare without
// regard to case, as Windows compares them.
class PhonebookFile {
 public:
  // Nothing when the file is missing, can't be read, or is not a phone book: a line that is
  // neither blank, a comment (;), a [section] nor a key=value line of a section, or a NUL byte.
  static std::optional<PhonebookFile> load(const std::filesystem::path& file);
  // Whether anything at all stands at `file`, usable or not; such a file is never written over
  // unless it loaded.
  static bool something_at(const std::filesystem::path& file);
  // Creates the folders on the way when needed. The file is replaced whole or not at all, so a
  // failed write leaves the previous phone book.
  bool save(const std::filesystem::path& file) const;

  const std::vector<PhonebookEntry>& entries() const { return entries_; }
  const PhonebookEntry* find(const std::string& name) const;
  PhonebookEntry& add(std::string name);
  bool remove(const std::string& name);

 private:
  std::vector<PhonebookEntry> entries_;
};

// Profile names and server addresses compared as Windows compares them: without regard to case.
bool equal_ignoring_case(const std::string& a, const std::string& b);

// The VpnStrategy value of an IKEv2-only profile.
inline constexpr const char* ikev2_strategy = "7";

}  // namespace nimo::platform::posix
