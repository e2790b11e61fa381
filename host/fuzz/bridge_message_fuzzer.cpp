// Bridge messages as a page posts them, carried as the window carries them: decoded, checked
// against the access table, routed to the built-in services or the seven commands, and answered
// over an in-memory operating system whose PowerShell reads each script with the stand-in's own
// parser. Every message gets exactly one well-formed reply, and the host sends PowerShell nothing
// but the six scripts.
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app_context/app_context.h"
#include "commands/command_dispatcher.h"
#include "commands/powershell.h"
#include "fake_operating_system.h"
#include "fuzz_support.h"
#include "script_forms.h"
#include "shell/bridge_messages.h"
#include "shell/bridge_router.h"

namespace {

using nimo::fuzz::require;
using nlohmann::json;
using Form = nimo::standin::RecognisedScript::Form;

// Keeps the title a page call could set, so the end of each input can check it never changed.
class FuzzWindow : public nimo::shell::WindowControl {
 public:
  std::string title() const override { return title_; }
  void set_title(const std::string& title) override { title_ = title; }
  std::string title_ = "VPN Nimo";
};

const nimo::AppContext& app_context() {
  // Built once from an empty asset table and shared by every input of the process.
  static const nimo::AppContext context = nimo::build_app_context(nimo::assets::AssetTable{});
  return context;
}

// Choices drawn from the input itself, so that one input always meets the same answers.
class Choices {
 public:
  // Seeded from a hash of the whole input, so within one build the same input always gets the same
  // origin, window, faults and PowerShell answers.
  explicit Choices(std::string_view input) : state_(std::hash<std::string_view>{}(input)) {}
  std::size_t pick(std::size_t count) {
    // A linear congruential step; shifting right by 33 keeps the top 31 bits, taken modulo
    // `count`, which must not be zero.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(state_ >> 33) % count;
  }

 private:
  std::uint64_t state_;
};

struct PageOrigin {
  const char* uri;
  bool local;
};
// Two local origins and two foreign ones; `local` decides which branch of checks applies to the
// reply.
constexpr std::array<PageOrigin, 4> page_origins{{{"nimo://app/index.html", true},
                                                  {"nimo://app/#/tabs", true},
                                                  {"https://evil.example/", false},
                                                  {"nimo://app.evil/", false}}};

// Any decoded name outside this table that does not start with "plugin:" must be answered as an
// unknown command.
constexpr std::array<std::string_view, 7> app_commands{"vpn_status",
                                                       "vpn_connect",
                                                       "vpn_disconnect",
                                                       "open_external",
                                                       "save_login_credentials",
                                                       "load_login_credentials",
                                                       "clear_login_credentials"};

bool is_app_command(std::string_view name) {
  for (std::string_view command : app_commands) {
    if (command == name) return true;
  }
  return false;
}

// What Windows might print for each of the six scripts.
nimo::platform::RunOutcome answer(const nimo::standin::RecognisedScript& script, Choices& choose) {
  using nimo::testing::fails_with;
  using nimo::testing::prints;
  // Each case draws from replies Windows might plausibly give, including padded text, quotes and
  // failures, so the commands meet more than the happy path.
  switch (script.form) {
    case Form::status_by_name:
    case Form::service_status: {
      const std::array<nimo::platform::RunOutcome, 4> answers{
          prints("Connected"), prints("Disconnected"), prints("\r\n connected \r\n"),
          fails_with(1, "Get-VpnConnection : The VPN connection cannot be found.")};
      return answers[choose.pick(answers.size())];
    }
    case Form::ensure_profile: {
      // The argument appears twice, so echoing the profile name comes up two times in five.
      const std::array<nimo::platform::RunOutcome, 5> answers{
          prints(script.argument), prints(script.argument), prints(""),
          prints("profile \"quoted\""), fails_with(1, "Add-VpnConnection : Access is denied.")};
      return answers[choose.pick(answers.size())];
    }
    case Form::dial: {
      const std::array<nimo::platform::RunOutcome, 3> answers{
          prints("Connected"), prints("Connecting"),
          fails_with(1, "Remote Access error 691 - The remote connection was denied.")};
      return answers[choose.pick(answers.size())];
    }
    case Form::connected_profile: {
      const std::array<nimo::platform::RunOutcome, 4> answers{
          prints(""), prints("de1.vpn.nimo.test"), prints("it's \u2019quoted\u2019"),
          prints("bad \"name\"")};
      return answers[choose.pick(answers.size())];
    }
    case Form::hang_up: {
      const std::array<nimo::platform::RunOutcome, 2> answers{
          prints("Command completed successfully."), fails_with(1, "")};
      return answers[choose.pick(answers.size())];
    }
  }
  // Reached only if `form` holds a value outside the enumeration.
  return fails_with(1, "unreachable");
}

struct Exchange {
  std::string reply_text;
  int replies = 0;
};

Exchange submit(nimo::shell::BridgeRouter& router, std::string message, const PageOrigin& page,
                const std::string& window) {
  Exchange exchange;
  // The callback writes into a local `exchange`, so the check below requires the router to answer
  // before `submit` returns, and exactly once.
  router.submit(std::move(message), page.uri, window, [&exchange](std::string reply) {
    exchange.reply_text = std::move(reply);
    ++exchange.replies;
  });
  require(exchange.replies == 1, "every message is answered exactly once");
  return exchange;
}

// The exact shape the router uses for a refusal, compared whole against parsed replies.
json rejected(const std::string& text) { return {{"ok", false}, {"error", text}}; }

// A reply that is not JSON at all reads as discarded, which is no object.
void check_reply_shape(const json& reply) {
  // A discarded parse is not an object, so a reply that is not JSON fails here.
  require(reply.is_object() && reply.size() == 2, "a reply is an object of two keys");
  require(reply.contains("ok") && reply["ok"].is_boolean(), "a reply says whether it is ok");
  if (reply["ok"].get<bool>()) {
    require(reply.contains("value"), "a resolved reply carries a value");
  } else {
    require(reply.contains("error") && reply["error"].is_string(),
            "a rejected reply carries one error text");
  }
}

void check_app_command(std::string_view name, const json& reply, const std::string& reply_text) {
  // Rejected replies were already checked for shape; only resolved ones are examined further.
  if (!reply["ok"].get<bool>()) return;
  const json& value = reply["value"];
  if (name == "vpn_status" || name == "vpn_connect" || name == "vpn_disconnect") {
    // The raw text is checked for key order because the parsed object keeps its keys sorted, so
    // the order is lost after parsing.
    require(reply_text.starts_with(R"({"ok":true,"value":{"connected":)") && value.size() == 2 &&
                value["connected"].is_boolean() && value["message"].is_string(),
            "a VPN state is connected, then message");
    if (name == "vpn_disconnect") {
      // A disconnect may fail, but it may not succeed and still say connected.
      require(!value["connected"].get<bool>(), "a disconnect never reports connected");
    }
  } else if (name == "load_login_credentials") {
    // Null means nothing was saved; otherwise the text must begin with the user name.
    require(value.is_null() || (reply_text.starts_with(R"({"ok":true,"value":{"username":)") &&
                                value.size() == 2 && value["password"].is_string()),
            "a saved sign-in is username, then password");
  } else {
    require(value.is_null(), "save, clear and open answer null");
  }
}

// A sign-in that was saved reads back as it was sent; the user name ends at a NUL, as a Windows
// user name does.
void check_saved_sign_in(nimo::shell::BridgeRouter& router, const nimo::shell::PostedCall& call,
                         const PageOrigin& page, const std::string& window) {
  const json& args = std::get<json>(call.payload);
  const std::string username = args.at("username").get<std::string>();
  // Sent through the same router, so the load reaches the same fake operating system and must find
  // what the save stored there.
  const Exchange loaded = submit(router, R"({"cmd":"load_login_credentials"})", page, window);
  const json expected = {
      {"ok", true},
      {"value",
       {{"username", username.substr(0, username.find('\0'))}, {"password", args.at("password")}}}};
  require(json::parse(loaded.reply_text) == expected, "a saved sign-in loads back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view message = nimo::fuzz::text_of(data, size);

  // Every pick advances the same state, so adding or reordering picks changes the configuration
  // each existing input gets.
  Choices choose(message);
  const PageOrigin& page = page_origins[choose.pick(page_origins.size())];
  // One input in four comes from a window other than main.
  const std::string window = choose.pick(4) == 0 ? "other" : "main";

  nimo::testing::FakeOperatingSystem os;
  // Each of the four faults is switched on independently, one input in four: no application data
  // folder, a phonebook error, refused credential writes, and a failing link opener.
  if (choose.pick(4) == 0) os.appdata.reset();
  if (choose.pick(4) == 0) os.phonebook_result = 5;
  if (choose.pick(4) == 0) os.refuse_writes = true;
  if (choose.pick(4) == 0) os.open_error = nimo::platform::SystemError{2, "File not found."};
  bool only_known_scripts = true;
  os.powershell = [&](const std::string& script) -> nimo::platform::RunOutcome {
    // A script holding a NUL is refused as a run failure before it is read, as no command line can
    // carry that byte.
    if (script.find('\0') != std::string::npos) {
      return nimo::platform::RunFailure{nimo::platform::RunFailure::Kind::nul_in_argument, {}};
    }
    const auto recognised = nimo::standin::recognise_script(script);
    if (!recognised) {
      // An unrecognised script is answered with a failure so the command goes on, but the flag
      // fails the input at the end.
      only_known_scripts = false;
      return nimo::testing::fails_with(1, "not recognized");
    }
    // Answers continue the same choice sequence the setup used, so they too are fixed by the
    // input.
    return answer(*recognised, choose);
  };

  nimo::commands::ActiveProfile active;
  FuzzWindow window_control;
  nimo::shell::BuiltinServices services(app_context(), &window_control);
  // The dispatch lambda captures the same `os` and `active`, so a second message sent later within
  // the same input sees the state the first one left.
  nimo::shell::BridgeRouter router(*app_context().access_control, services,
                                   [&os, &active](nimo::bridge::CommandCall& call) {
                                     return nimo::commands::dispatch_command_with(call, os, active);
                                   });

  const Exchange exchange = submit(router, std::string(message), page, window);
  // Parsed without exceptions; text that is not JSON becomes a discarded value, which the shape
  // check rejects.
  const json reply = json::parse(exchange.reply_text, nullptr, false);
  check_reply_shape(reply);
  // The message is decoded again here, independently of the router, to know which call the router
  // should have seen.
  const nimo::shell::DecodedMessage decoded = nimo::shell::decode_message(message);
  const auto& call = decoded.call;
  if (!page.local) {
    // A foreign sender is refused before its message is decoded at all; the refusal names the
    // command only where the envelope opens with it, and then the same one the decoder reads.
    const bool refused = reply["ok"] == false && reply["error"].is_string() &&
                         reply["error"].get<std::string>().ends_with("not allowed by ACL");
    require(refused, "a foreign page reaches nothing");
    const auto peeked =
        nimo::shell::peek_command_name(message.substr(std::min(message.find('{'), message.size())));
    require(reply == rejected(peeked ? "Command " + *peeked + " not allowed by ACL"
                                     : "Message not allowed by ACL"),
            "a foreign page's refusal names the command it opens with");
    require(!peeked || !call || *peeked == call->name,
            "the refusal and the decoder read the same command");
  } else if (!call) {
    // A local message that does not decode must be refused with exactly the decoder's own error.
    require(reply == rejected(decoded.error), "a malformed or oversized message is refused");
  } else if (call->name.starts_with("plugin:") && window != "main") {
    require(reply == rejected("Command " + call->name + " not allowed by ACL"),
            "another window reaches no built-in service");
  } else if (is_app_command(call->name)) {
    check_app_command(call->name, reply, exchange.reply_text);
    // Only a successful save is read back; a failed one leaves nothing to compare.
    if (call->name == "save_login_credentials" && reply["ok"].get<bool>()) {
      check_saved_sign_in(router, *call, page, window);
    }
  } else if (!call->name.starts_with("plugin:")) {
    // Anything else outside the table is an unknown command.
    require(reply == rejected("Command " + call->name + " not found"),
            "another name is an unknown command");
  }

  // Holds for every input, whatever branch above it took.
  require(window_control.title_ == "VPN Nimo", "no page call retitles the window");
  require(only_known_scripts, "PowerShell is sent only the six scripts");
  // Each recorded run must be PowerShell with exactly the arguments the host derives from that
  // run's script.
  for (const auto& run : os.runs) {
    require(run.program == "powershell.exe" &&
                run.arguments == nimo::commands::powershell_arguments(run.script()),
            "every child is a hidden PowerShell");
  }
  // A link may be opened only when the decoded call is open_external, whatever its origin or
  // window.
  require(os.opened_urls.empty() || (call && call->name == "open_external"),
          "only open_external opens a link");
  return 0;
}
