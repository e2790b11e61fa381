/*
 * Emulates rasdial's dial and hang-up against the client's phone book, returning the lines rasdial
 * would print and its exit code. A dial checks the phone book, then the stored credentials, then
 * the knobs for an injected error. It records the entry's status in the client only on success.
 * Failures go through failed, which appends rasdial's error trailer to the lines printed so far.
 */
#include "rasdial.h"

#include <thread>

#include "platform/posix/phonebook_credentials.h"
#include "platform/posix/phonebook_file.h"
#include "platform/posix/secret_store.h"

namespace nimo::standin {
namespace {

// Any code without its own text here, such as one injected through the knobs, gets the generic
// text.
std::string error_text(std::uint32_t code) {
  switch (code) {
    case 621:
      return "The system could not open the phone book file.";
    case 623:
      return "The system could not find the phone book entry for this connection.";
    case 691:
      return "The remote connection was denied because the user name and password combination "
             "you provided is not recognized, or the selected authentication protocol is not "
             "permitted on the remote access server.";
    case 800:
      return "The remote connection was not made because the attempted VPN tunnels failed. The "
             "VPN server might be unreachable.";
    case 809:
      return "The network connection between your computer and the VPN server could not be "
             "established because the remote server is not responding.";
    case 868:
      return "The remote connection was not made because the name of the remote access server "
             "did not resolve.";
    default:
      return "The operation failed.";
  }
}

RasdialRun failed(std::uint32_t code, std::vector<std::string> lines) {
  lines.push_back("Remote Access error " + std::to_string(code) + " - " + error_text(code));
  lines.emplace_back("");
  lines.emplace_back("For more help on this error:");
  lines.emplace_back("        Type 'hh netcfg.chm'");
  lines.push_back("        In help, click Troubleshooting, then Error Messages, then " +
                  std::to_string(code));
  return {code, std::move(lines)};
}

}  // namespace

RasdialRun rasdial_dial(VpnClient& client, const std::string& name, const StandinKnobs& knobs) {
  const auto book = platform::posix::PhonebookFile::load(client.phonebook());
  // A phone book that exists but does not load gives 621. An absent one is treated as an empty
  // book, so the lookup below gives 623.
  if (!book && platform::posix::PhonebookFile::something_at(client.phonebook())) {
    return failed(621, {});
  }
  const platform::posix::PhonebookEntry* entry = book ? book->find(name) : nullptr;
  if (entry == nullptr) return failed(623, {});
  std::vector<std::string> lines{"Connecting to " + entry->name + "..."};
  if (knobs.dial_delay.count() > 0) std::this_thread::sleep_for(knobs.dial_delay);
  const auto credentials = platform::posix::lookup_phonebook_secret(
      platform::posix::phonebook_key(client.phonebook().string()), entry->name);
  // A missing secret, or one with an empty user name, fails with 691 and keeps the "Connecting"
  // line already printed.
  if (!credentials || credentials->user_name.empty()) return failed(691, std::move(lines));
  lines.emplace_back("Verifying username and password...");
  if (knobs.dial_error) return failed(*knobs.dial_error, std::move(lines));
  lines.emplace_back("Registering your computer on the network...");
  lines.push_back("Successfully connected to " + entry->name + ".");
  lines.emplace_back("Command completed successfully.");
  // The new status comes from the knobs and is "Connected" when they set none, so a successful
  // dial can leave another state behind.
  client.set_status(entry->name, knobs.dial_status.value_or("Connected"));
  return {0, std::move(lines)};
}

RasdialRun rasdial_hang_up(VpnClient& client, const std::string& name, const StandinKnobs& knobs) {
  // An injected hang-up error is checked before the profile is looked up. An unknown name and an
  // already disconnected profile both succeed with "No connections".
  if (knobs.hang_up_error) return failed(*knobs.hang_up_error, {});
  const auto profile = client.profile(name);
  if (!profile || profile->connection_status == "Disconnected") {
    return {0, {"No connections", "Command completed successfully."}};
  }
  client.clear_status(profile->name);
  return {0, {"Command completed successfully."}};
}

}  // namespace nimo::standin
