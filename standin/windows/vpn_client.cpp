#include "vpn_client.h"

#include <fstream>

#include "platform/posix/phonebook_file.h"

namespace nimo::standin {
namespace {

using platform::posix::equal_ignoring_case;
using platform::posix::PhonebookFile;

// Only A to Z change; every other byte, including non-ASCII ones, is compared as it is.
std::string lower_ascii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Matches in one pass, going back only to the last "*" seen: a "*" that has to take more
// characters takes them there, so a pattern of many stars costs at most text times pattern
// steps (trying every split for every star took exponential time).
bool like(const std::string& text, const std::string& pattern) {
  // Trace with text abc and pattern *c: the star is recorded, a and b each fail against c and each
  // retry restarts one character later, then c matches and the pattern is used up, so the result
  // is true.
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t star = std::string::npos;
  std::size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (star != std::string::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool like_ignoring_case(const std::string& text, const std::string& pattern) {
  return like(lower_ascii(text), lower_ascii(pattern));
}

VpnClient::VpnClient(std::filesystem::path phonebook) : phonebook_(std::move(phonebook)) {}

std::filesystem::path VpnClient::state_file() const {
  return phonebook_.parent_path() / "rasphone.state";
}

// Each line is status, tab, name, split at the first tab, so a status can't hold a tab while a
// name can; lines without a tab are skipped, and a missing file gives an empty list.
std::vector<std::pair<std::string, std::string>> VpnClient::load_states() const {
  std::vector<std::pair<std::string, std::string>> states;
  std::ifstream in(state_file());
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) states.emplace_back(line.substr(tab + 1), line.substr(0, tab));
  }
  return states;
}

void VpnClient::save_states(const std::vector<std::pair<std::string, std::string>>& states) const {
  std::error_code error;
  std::filesystem::create_directories(state_file().parent_path(), error);
  // Truncates and writes every line again, so callers pass the full list they loaded.
  std::ofstream out(state_file(), std::ios::trunc);
  for (const auto& [name, status] : states) out << status << '\t' << name << '\n';
}

std::vector<VpnProfile> VpnClient::profiles() const {
  std::vector<VpnProfile> result;
  const auto book = PhonebookFile::load(phonebook_);
  if (!book) return result;
  const auto states = load_states();
  for (const auto& entry : book->entries()) {
    // The server address comes from PhoneNumber, and the tunnel type is Ikev2 only for the IKEv2
    // strategy value, matching what add_ikev2_profile writes.
    VpnProfile profile{
        entry.name, entry.setting("PhoneNumber"),
        entry.setting("VpnStrategy") == platform::posix::ikev2_strategy ? "Ikev2" : "Automatic",
        "Disconnected"};
    // Every state line is checked, and the last one whose name matches without regard to case
    // wins.
    for (const auto& [name, status] : states) {
      if (equal_ignoring_case(name, entry.name)) profile.connection_status = status;
    }
    result.push_back(std::move(profile));
  }
  return result;
}

std::optional<VpnProfile> VpnClient::profile(const std::string& name) const {
  // Loops over a fresh profiles() list, so each lookup reloads both files; the first name that
  // matches without regard to case is returned.
  for (VpnProfile& p : profiles()) {
    if (equal_ignoring_case(p.name, name)) return std::move(p);
  }
  return std::nullopt;
}

std::optional<std::string> VpnClient::add_ikev2_profile(const std::string& name,
                                                        const std::string& server_address) {
  // Rejects an empty name, a name holding brackets, CR or LF, and a server address holding CR or
  // LF.
  if (name.empty() || name.find_first_of("[]\r\n") != std::string::npos ||
      server_address.find_first_of("\r\n") != std::string::npos) {
    return name + " : The phone book entry name or server address is not valid.";
  }
  std::optional<PhonebookFile> loaded = PhonebookFile::load(phonebook_);
  // A missing phone book starts from an empty one; a file that exists but does not load is
  // refused.
  if (!loaded && PhonebookFile::something_at(phonebook_)) {
    return name + " : The system could not open the phone book file.";
  }
  PhonebookFile book = std::move(loaded).value_or(PhonebookFile{});
  // An existing entry of that name is refused before anything is added.
  if (book.find(name) != nullptr) {
    return name + " : A VPN connection with the specified name already exists.";
  }
  auto& entry = book.add(name);
  entry.set("Encoding", "1");
  entry.set("Type", "2");
  entry.set("PhoneNumber", server_address);
  entry.set("VpnStrategy", platform::posix::ikev2_strategy);
  entry.set("AuthRestrictions", "128");
  entry.set("DataEncryption", "8");
  // Success returns nothing; a failed save gives the access-denied text.
  if (!book.save(phonebook_)) return name + " : Access is denied.";
  return std::nullopt;
}

void VpnClient::set_status(const std::string& name, const std::string& status) {
  auto states = load_states();
  // Any earlier line for the name, in any case, is removed first, so set_status leaves one line
  // per name, appended last.
  std::erase_if(states, [&](const auto& s) { return equal_ignoring_case(s.first, name); });
  states.emplace_back(name, status);
  save_states(states);
}

void VpnClient::clear_status(const std::string& name) {
  auto states = load_states();
  std::erase_if(states, [&](const auto& s) { return equal_ignoring_case(s.first, name); });
  save_states(states);
}

}  // namespace nimo::standin
