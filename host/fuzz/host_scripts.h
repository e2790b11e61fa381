#pragma once

#include <array>
#include <string>

#include "commands/powershell.h"
#include "commands/vpn_scripts.h"
#include "fuzz_support.h"
#include "script_forms.h"
#include "service_profile.h"

// The host's six scripts around any text, for the targets that hold the stand-in's reading
// against what the host sends.
namespace nimo::fuzz {

using ScriptForm = nimo::standin::RecognisedScript::Form;

inline constexpr std::array<ScriptForm, 6> script_forms{
    ScriptForm::status_by_name, ScriptForm::service_status,    ScriptForm::ensure_profile,
    ScriptForm::dial,           ScriptForm::connected_profile, ScriptForm::hang_up};

// The two service-wide scripts hold the service's address pattern as their one literal; the
// text takes its place there, as it would if the pattern were any other text.
inline std::string with_pattern(const std::string& script, const std::string& text) {
  const std::string pattern =
      nimo::commands::powershell_quote("*" + std::string(nimo::service_profile::vpn_server_suffix));
  const std::size_t at = script.find(pattern);
  require(at != std::string::npos && script.find(pattern, at + 1) == std::string::npos,
          "a service-wide script holds its pattern once");
  return script.substr(0, at) + nimo::commands::powershell_quote(text) +
         script.substr(at + pattern.size());
}

// The host's script of `form` around `argument`.
inline std::string host_script(ScriptForm form, const std::string& argument) {
  switch (form) {
    case ScriptForm::status_by_name:
      return nimo::commands::status_by_name_script(argument);
    case ScriptForm::service_status:
      return with_pattern(nimo::commands::service_status_script(), argument);
    case ScriptForm::ensure_profile:
      return nimo::commands::ensure_profile_script(argument);
    case ScriptForm::dial:
      return nimo::commands::dial_script(argument);
    case ScriptForm::connected_profile:
      return with_pattern(nimo::commands::connected_profile_script(), argument);
    case ScriptForm::hang_up:
      return nimo::commands::hang_up_script(argument);
  }
  return {};
}

}  // namespace nimo::fuzz
