// Arbitrary script text given to the PowerShell stand-in: it never crashes or hangs it, and the
// stand-in accepts a script only when PowerShell would read it exactly as one of the host's six
// scripts with the text it found in the literals.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "host_scripts.h"
#include "script_forms.h"
#include "service_profile.h"
#include "vpn_client.h"

namespace {

using nimo::fuzz::host_script;
using nimo::fuzz::require;
using Form = nimo::fuzz::ScriptForm;

// Server addresses as profiles in the phone book may hold them, up to the longest the host adds.
const std::array<std::string, 3>& profile_addresses() {
  static const std::array<std::string, 3> addresses{
      "de1" + std::string(nimo::service_profile::vpn_server_suffix), "",
      std::string(253 - nimo::service_profile::vpn_server_suffix.size(), 'a') +
          std::string(nimo::service_profile::vpn_server_suffix)};
  return addresses;
}

// PowerShell's -like without regard to ASCII case, by the textbook table, one row at a time:
// cell p of row t says whether the first t characters of the text match the first p of the
// pattern.
bool like_by_table(const std::string& text, const std::string& pattern) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  std::vector<unsigned char> row(pattern.size() + 1);
  row[0] = 1;
  for (std::size_t p = 1; p <= pattern.size(); ++p) row[p] = pattern[p - 1] == '*' && row[p - 1];
  for (const char t : text) {
    unsigned char diagonal = row[0];
    row[0] = 0;
    for (std::size_t p = 1; p <= pattern.size(); ++p) {
      const unsigned char above = row[p];
      const char c = pattern[p - 1];
      row[p] = c == '*' ? (row[p - 1] || above) : ((c == '?' || lower(c) == lower(t)) && diagonal);
      diagonal = above;
    }
  }
  return row[pattern.size()] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script = nimo::fuzz::text_of(data, size);
  const auto recognised = nimo::standin::recognise_script(script);
  if (!recognised) return 0;
  const auto tokens = nimo::standin::tokenize_script(script);
  require(tokens.has_value(), "an accepted script has closed literals");
  require(
      nimo::standin::tokenize_script(host_script(recognised->form, recognised->argument)) == tokens,
      "an accepted script reads as the host's script of its form");
  // What the stand-in then does with the text that it took from the literals.
  if (recognised->form == Form::service_status || recognised->form == Form::connected_profile) {
    const auto& addresses = profile_addresses();
    for (std::size_t i = 0; i < addresses.size(); ++i) {
      const bool matches = nimo::standin::like_ignoring_case(addresses[i], recognised->argument);
      // The table for the longest address costs more than the rest of the input together; that
      // one is here for its time alone.
      if (i + 1 < addresses.size()) {
        require(matches == like_by_table(addresses[i], recognised->argument),
                "the address pattern matches as -like does");
      }
    }
  }
  return 0;
}
