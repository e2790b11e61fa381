/*
 * Maps each bridge command name to its handler, reads the arguments and turns the Status or Result
 * of the VPN, credential or link function into one Reply. Failures become rejections carrying
 * their text; successes resolve with JSON, or with null where there is nothing to return. Handlers
 * that hold a password overwrite their copies once the reply is built.
 */
#include "commands/command_dispatcher.h"

#include <string_view>

#include "commands/command_arguments.h"
#include "commands/external_links.h"
#include "commands/login_credentials.h"
#include "commands/replies.h"
#include "commands/secure_erase.h"
#include "commands/vpn_commands.h"

namespace nimo::commands {
namespace {

bridge::Reply reply_null() { return bridge::Reply::resolve("null"); }

bridge::Reply reply_status(const Status& status) {
  // A Status holds a value only on failure, so an empty one resolves with JSON null.
  return status ? bridge::Reply::reject(status->text) : reply_null();
}

bridge::Reply reply_vpn_status(const Result<VpnStatus>& result) {
  if (!result.ok()) return bridge::Reply::reject(result.failure().text);
  return bridge::Reply::resolve(write_vpn_status_json(result.value()));
}

bridge::Reply connect(const bridge::Payload& payload, platform::OperatingSystem& os,
                      ActiveProfile& active) {
  // The request is copied out of the payload as any JSON value, null included; its shape is not
  // checked here.
  auto read = read_value_argument(payload, "vpn_connect", "request");
  if (!read.ok()) return bridge::Reply::reject(read.failure().text);
  nlohmann::json request = std::move(read).value();
  // The reply is built first, so the erasure below runs only after vpn_connect has finished with
  // the request.
  bridge::Reply reply = reply_vpn_status(vpn_connect(os, active, request));
  // This copy of the record holds the password twice; overwrite both before it is released.
  if (request.is_object()) {
    for (const char* key : {"password", "secret"}) {
      const auto found = request.find(key);
      if (found != request.end() && found->is_string()) {
        secure_erase(found->get_ref<std::string&>());
      }
    }
  }
  return reply;
}

bridge::Reply save_login(const bridge::Payload& payload, platform::OperatingSystem& os) {
  constexpr std::string_view command = "save_login_credentials";
  // The username is read first, so a call that lacks both keys is rejected naming username.
  auto username = read_string_argument(payload, command, "username");
  if (!username.ok()) return bridge::Reply::reject(username.failure().text);
  // Read in place: the bridge overwrites the argument object after the call.
  auto password = read_string_argument_in_place(payload, command, "password");
  if (!password.ok()) return bridge::Reply::reject(password.failure().text);
  return reply_status(save_login_credentials(os, username.value(), *password.value()));
}

bridge::Reply load_login(platform::OperatingSystem& os) {
  std::optional<LoginCredentials> saved = load_login_credentials(os);
  // When no sign-in is remembered, the call resolves with null rather than rejecting.
  if (!saved) return reply_null();
  std::string json = write_login_credentials_json(*saved);
  // The JSON text goes to the page; the plaintext password in `saved` is overwritten before it is
  // released.
  secure_erase(saved->password);
  return bridge::Reply::resolve(std::move(json));
}

bridge::Reply open_link(const bridge::Payload& payload, platform::OperatingSystem& os) {
  auto url = read_string_argument(payload, "open_external", "url");
  if (!url.ok()) return bridge::Reply::reject(url.failure().text);
  return reply_status(open_external(os, url.value()));
}

}  // namespace

bool dispatch_command_with(bridge::CommandCall& call, platform::OperatingSystem& os,
                           ActiveProfile& active) {
  const std::string_view name = call.name;
  bridge::Reply reply;
  if (name == "vpn_status") {
    reply = reply_vpn_status(vpn_status(os, active));
  } else if (name == "vpn_connect") {
    reply = connect(call.payload, os, active);
  } else if (name == "vpn_disconnect") {
    reply = reply_vpn_status(vpn_disconnect(os, active));
  } else if (name == "save_login_credentials") {
    reply = save_login(call.payload, os);
  } else if (name == "load_login_credentials") {
    reply = load_login(os);
  } else if (name == "clear_login_credentials") {
    // Clearing has no result to report and always resolves with null.
    clear_login_credentials(os);
    reply = reply_null();
  } else if (name == "open_external") {
    reply = open_link(call.payload, os);
  } else {
    // Unknown names return before respond is called, so the call is still the shell's to answer.
    return false;
  }
  // Each handled branch ends here, so respond is called exactly once and before true is returned.
  call.respond(std::move(reply));
  return true;
}

ActiveProfile& process_active_profile() {
  // Created on the first call and shared by every later call for the life of the process.
  static ActiveProfile active;
  return active;
}

}  // namespace nimo::commands
