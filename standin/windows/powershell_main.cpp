// Windows PowerShell as the host's VPN scripts need it on this machine: it runs the six scripts
// the host sends, with the VPN client cmdlets over the user's phone book, and refuses any other
// script the way PowerShell refuses a command it does not know.
#include <array>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ensure_profile.h"
#include "platform/posix/application_data.h"
#include "platform/posix/phonebook_file.h"
#include "rasdial.h"
#include "script_forms.h"
#include "standin_knobs.h"
#include "vpn_client.h"

namespace {

using nimo::standin::RecognisedScript;
using nimo::standin::StandinKnobs;
using nimo::standin::VpnClient;

// The runner's switches in their fixed order: main accepts exactly these followed by one script,
// and refuses any other length, order or spelling.
constexpr std::array<std::string_view, 6> expected_options = {
    "-NoLogo", "-NoProfile", "-NonInteractive", "-WindowStyle", "Hidden", "-Command"};

// Scripts longer than 70 characters are cut to their first 70 and marked with " ...", for the
// echoed "+ " line of the error block.
std::string excerpt(std::string_view script) {
  return std::string(script.substr(0, 70)) + (script.size() > 70 ? " ..." : "");
}

// Writes an error in PowerShell's layout to standard error, with CRLF line ends. Without an
// error_id, FullyQualifiedErrorId repeats the message up to its first carriage return, so a
// multi-line message such as joined rasdial lines gives only its first line there.
void write_error(std::string_view message, std::string_view script, std::string_view category,
                 std::string_view error_id = {}) {
  std::cerr << message << "\r\n"
            << "At line:1 char:1\r\n"
            << "+ " << excerpt(script) << "\r\n"
            << "+ ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n"
            << "    + CategoryInfo          : " << category << "\r\n"
            << "    + FullyQualifiedErrorId : "
            << (error_id.empty() ? message.substr(0, message.find('\r')) : error_id) << "\r\n";
}

int refuse_script(std::string_view script) {
  // The unknown command is the script's first word, cut at a blank, line break, semicolon, pipe or
  // parenthesis. A script starting with one of those characters uses just that character, and an
  // empty script gives an empty word.
  std::string word(script.substr(0, script.find_first_of(" \t\r\n;|(")));
  if (word.empty()) word = std::string(script.substr(0, 1));
  write_error(word + " : The term '" + word +
                  "' is not recognized as the name of a cmdlet, function, script file, or "
                  "operable program. Check the spelling of the name, or if a path was included, "
                  "verify that the path is correct and try again.",
              script, "ObjectNotFound: (" + word + ":String) [], CommandNotFoundException",
              "CommandNotFoundException");
  return 1;
}

// Joins with CRLF and adds no break after the last line; each caller adds its own where it needs
// one.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

void print_line(std::string_view text) { std::cout << text << "\r\n"; }

const char* form_name(RecognisedScript::Form form) {
  switch (form) {
    case RecognisedScript::Form::status_by_name:
      return "status_by_name";
    case RecognisedScript::Form::service_status:
      return "service_status";
    case RecognisedScript::Form::ensure_profile:
      return "ensure_profile";
    case RecognisedScript::Form::dial:
      return "dial";
    case RecognisedScript::Form::connected_profile:
      return "connected_profile";
    case RecognisedScript::Form::hang_up:
      return "hang_up";
  }
  // Reached only by a value outside the six named forms.
  return "unknown";
}

// Appends one line per launch, naming the form or the kind of refusal, to the log file named in
// the knobs. The file is opened and closed on each call, and nothing is written when the knobs
// name no log.
void record_start(const StandinKnobs& knobs, std::string_view what) {
  if (!knobs.start_log) return;
  std::ofstream log(*knobs.start_log, std::ios::app);
  log << "powershell.exe " << what << '\n';
}

// Returns the first profile, in the client's order, that is Connected and whose server address
// matches the pattern through like_ignoring_case. Both service forms and the connected-profile
// form use it.
std::optional<nimo::standin::VpnProfile> first_connected_service_profile(
    const VpnClient& client, const std::string& pattern) {
  for (const auto& profile : client.profiles()) {
    if (profile.connection_status == "Connected" &&
        nimo::standin::like_ignoring_case(profile.server_address, pattern)) {
      return profile;
    }
  }
  return std::nullopt;
}

int run(const RecognisedScript& script, std::string_view text, VpnClient& client,
        const StandinKnobs& knobs) {
  using Form = RecognisedScript::Form;
  const std::string& argument = script.argument;
  switch (script.form) {
    // A missing profile prints Disconnected rather than an error.
    case Form::status_by_name: {
      const auto profile = client.profile(argument);
      print_line(profile ? profile->connection_status : "Disconnected");
      return 0;
    }
    case Form::service_status: {
      const auto profile = first_connected_service_profile(client, argument);
      print_line(profile ? profile->connection_status : "Disconnected");
      return 0;
    }
    case Form::connected_profile: {
      // When no connected profile matches, nothing is printed and the script still succeeds.
      if (const auto profile = first_connected_service_profile(client, argument)) {
        print_line(profile->name);
      }
      return 0;
    }
    case Form::ensure_profile: {
      const auto ensured = nimo::standin::ensure_profile(client, argument);
      if (const auto* error = std::get_if<nimo::standin::CmdletError>(&ensured)) {
        write_error(error->message, text, error->category);
        return 1;
      }
      print_line(std::get<std::string>(ensured));
      return 0;
    }
    // A failed dial reports all of rasdial's lines as one error and exits 1. After a successful
    // dial the profile is read back by name, and if it is missing the result is
    // Get-VpnConnection's not-found error.
    case Form::dial: {
      const auto dialled = nimo::standin::rasdial_dial(client, argument, knobs);
      if (dialled.exit_code != 0) {
        write_error(joined(dialled.lines), text,
                    "OperationStopped: (:String) [], RuntimeException");
        return 1;
      }
      const auto profile = client.profile(argument);
      if (!profile) {
        const auto error = nimo::standin::profile_not_found(argument);
        write_error(error.message, text, error.category);
        return 1;
      }
      print_line(profile->connection_status);
      return 0;
    }
    case Form::hang_up: {
      // The hang-up's exit code is never checked: rasdial's lines, including any error trailer,
      // are printed as output and the script exits 0.
      const auto hung_up = nimo::standin::rasdial_hang_up(client, argument, knobs);
      // Out-String gathers the lines into one text ending in a line break.
      std::cout << joined(hung_up.lines) << "\r\n";
      return 0;
    }
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const StandinKnobs knobs = StandinKnobs::from_environment();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // For "-NoLogo -NoProfile -NonInteractive -WindowStyle Hidden -Command X" there are seven
  // arguments, and each of the first six must match exactly, case included.
  bool expected_shape = arguments.size() == expected_options.size() + 1;
  for (std::size_t i = 0; expected_shape && i < expected_options.size(); ++i) {
    expected_shape = arguments[i] == expected_options[i];
  }
  if (!expected_shape) {
    record_start(knobs, "refused-arguments");
    std::cerr << "powershell.exe: this stand-in takes only -NoLogo -NoProfile -NonInteractive "
                 "-WindowStyle Hidden -Command SCRIPT\r\n";
    return 1;
  }
  const std::string_view script = arguments.back();
  const auto recognised = nimo::standin::recognise_script(script);
  // Every launch is logged before the script runs, refused ones included.
  record_start(knobs, recognised ? form_name(recognised->form) : "refused-script");
  if (!recognised) return refuse_script(script);

  // The phone book is looked up only for recognised scripts; without an application-data folder,
  // every form fails with this one error.
  const auto phonebook = nimo::platform::posix::user_phonebook_file();
  if (!phonebook) {
    write_error("Get-VpnConnection : The user's application-data folder is unavailable.", script,
                "NotSpecified: (:) [Get-VpnConnection], CimException");
    return 1;
  }
  VpnClient client(*phonebook);
  using Form = RecognisedScript::Form;
  // Only the forms whose output is a connection state get the injected text as a first line.
  const bool prints_a_state = recognised->form == Form::status_by_name ||
                              recognised->form == Form::service_status ||
                              recognised->form == Form::dial;
  // Text in a legacy code page, as a localised Windows may print it ahead of the state.
  if (knobs.invalid_utf8_output && prints_a_state) print_line("Status \xE9t\xE9");
  const int status = run(*recognised, script, client, knobs);
  std::cout.flush();
  return status;
}
