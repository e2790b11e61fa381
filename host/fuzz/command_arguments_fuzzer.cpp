// Argument payloads of the seven commands: any JSON value (or, for input that is not JSON, a
// bytes payload) read as each typed argument gives the value or exactly the bridge's error text,
// and the dispatcher rejects a call with the error of its first unreadable argument.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands/command_arguments.h"
#include "commands/command_dispatcher.h"
#include "fake_operating_system.h"
#include "fuzz_support.h"
#include "shell/bridge_messages.h"

namespace {

using nimo::fuzz::require;
using nlohmann::json;

// How deeply arrays and objects nest in a JSON text (brackets inside strings do not count).
std::size_t json_nesting_depth(std::string_view text) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::string argument_error(std::string_view command, std::string_view key, std::string cause) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: " + cause;
}

bool reads_back_as_integer(std::string_view text, const json& value) {
  if (value.is_number_unsigned()) {
    std::uint64_t read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    return error == std::errc() && end == text.data() + text.size() &&
           read == value.get<std::uint64_t>();
  }
  std::int64_t read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  return error == std::errc() && end == text.data() + text.size() &&
         read == value.get<std::int64_t>();
}

// A fraction is written in plain decimals, with a point, and reads back as the very same number.
bool reads_back_as_floating_point(std::string_view text, double value) {
  if (text.find_first_of("eE") != std::string_view::npos) return false;
  if (text.find('.') == std::string_view::npos) return false;
  const std::string copy(text);
  char* end = nullptr;
  const double read = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::memcmp(&read, &value, sizeof read) == 0;
}

// The found value of an "invalid type" cause, as the bridge names each kind.
bool names_found_value(std::string_view named, const json& value) {
  const auto between_backticks =
      [named](std::string_view prefix) -> std::optional<std::string_view> {
    if (!named.starts_with(prefix) || !named.ends_with('`') || named.size() < prefix.size() + 1) {
      return std::nullopt;
    }
    return named.substr(prefix.size(), named.size() - prefix.size() - 1);
  };
  switch (value.type()) {
    case json::value_t::null:
      return named == "null";
    case json::value_t::boolean:
      return named == (value.get<bool>() ? "boolean `true`" : "boolean `false`");
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: {
      const auto number = between_backticks("integer `");
      return number && reads_back_as_integer(*number, value);
    }
    case json::value_t::number_float: {
      const auto number = between_backticks("floating point `");
      return number && reads_back_as_floating_point(*number, value.get<double>());
    }
    case json::value_t::array:
      return named == "sequence";
    case json::value_t::object:
      return named == "map";
    default:
      return false;
  }
}

// The error text of an argument that is not there at all: a bytes payload, a payload that is
// not an object, or a missing key. Nothing when the key holds a value.
std::optional<std::string> absent_argument_error(const nimo::bridge::Payload& payload,
                                                 std::string_view command, std::string_view key) {
  if (std::holds_alternative<std::vector<std::uint8_t>>(payload)) {
    return argument_error(command, key,
                          "command " + std::string(command) + " expected a value for key " +
                              std::string(key) + " but the IPC call used a bytes payload");
  }
  const json& object = std::get<json>(payload);
  if (!object.is_object() || !object.contains(key)) {
    return argument_error(
        command, key,
        "command " + std::string(command) + " missing required key " + std::string(key));
  }
  return std::nullopt;
}

// Checks that `actual` is the invalid-type error for `value` under `key` of `command`.
void check_invalid_type(std::string_view command, std::string_view key, const json& value,
                        const std::string& actual) {
  const std::string prefix = argument_error(command, key, "invalid type: ");
  const std::string suffix = ", expected a string";
  require(actual.starts_with(prefix) && actual.ends_with(suffix) &&
              actual.size() >= prefix.size() + suffix.size(),
          "an invalid type names the value and the expected string");
  require(names_found_value(std::string_view(actual).substr(
                                prefix.size(), actual.size() - prefix.size() - suffix.size()),
                            value),
          "an invalid type names the value found");
}

struct StringArgument {
  std::string_view command;
  std::string_view key;
};
constexpr std::array<StringArgument, 3> string_arguments{{{"save_login_credentials", "username"},
                                                          {"save_login_credentials", "password"},
                                                          {"open_external", "url"}}};

// Reads one string argument and checks it: its text, or exactly its error. Returns the error.
std::string read_string(const nimo::bridge::Payload& payload, const StringArgument& argument) {
  const auto read = nimo::commands::read_string_argument(payload, argument.command, argument.key);
  if (const auto absent = absent_argument_error(payload, argument.command, argument.key)) {
    require(!read.ok() && read.failure().text == *absent, "an absent argument's error is exact");
    return *absent;
  }
  const json& value = std::get<json>(payload).at(std::string(argument.key));
  if (value.is_string()) {
    require(read.ok() && read.value() == value.get<std::string>(),
            "a string argument reads its text");
    return {};
  }
  require(!read.ok(), "only a string reads as a string");
  check_invalid_type(argument.command, argument.key, value, read.failure().text);
  return read.failure().text;
}

std::string dispatch(std::string_view name, const nimo::bridge::Payload& payload) {
  nimo::testing::FakeOperatingSystem os;
  nimo::commands::ActiveProfile active;
  std::string reply;
  int answers = 0;
  nimo::bridge::CommandCall call{std::string(name), payload, [&](nimo::bridge::Reply r) {
                                   reply = r.resolved ? std::string()
                                                      : json::parse(r.json).get<std::string>();
                                   ++answers;
                                 }};
  require(nimo::commands::dispatch_command_with(call, os, active) && answers == 1,
          "each command answers once");
  return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = nimo::fuzz::text_of(data, size);
  // Payloads reach the commands only through the bridge decoder, which refuses anything nested
  // deeper than this; deeper inputs would only exercise the parser's stack here.
  if (json_nesting_depth(input) > std::size_t{nimo::shell::kMaxMessageDepth}) return -1;
  json parsed = json::parse(input, nullptr, false);
  const nimo::bridge::Payload payload =
      parsed.is_discarded() ? nimo::bridge::Payload(std::vector<std::uint8_t>(data, data + size))
                            : nimo::bridge::Payload(std::move(parsed));

  std::array<std::string, string_arguments.size()> errors;
  for (std::size_t i = 0; i < string_arguments.size(); ++i) {
    errors[i] = read_string(payload, string_arguments[i]);
  }

  const auto request = nimo::commands::read_value_argument(payload, "vpn_connect", "request");
  const auto request_error = absent_argument_error(payload, "vpn_connect", "request");
  const bool request_present = !request_error.has_value();
  if (request_present) {
    require(request.ok() && request.value() == std::get<json>(payload).at("request"),
            "request takes any value");
  } else {
    require(!request.ok() && request.failure().text == *request_error,
            "a missing request has the exact error text");
  }

  // The dispatcher stops at the first argument it can't read, in the table's order.
  const std::string save_reply = dispatch("save_login_credentials", payload);
  if (!errors[0].empty()) {
    require(save_reply == errors[0], "the user name is read first");
  } else if (!errors[1].empty()) {
    require(save_reply == errors[1], "then the password");
  } else {
    require(!save_reply.starts_with("invalid args"), "readable arguments reach the body");
  }
  const std::string open_reply = dispatch("open_external", payload);
  require(errors[2].empty() ? !open_reply.starts_with("invalid args") : open_reply == errors[2],
          "open_external rejects exactly its argument error");
  const std::string connect_reply = dispatch("vpn_connect", payload);
  require(request_present ? !connect_reply.starts_with("invalid args")
                          : connect_reply == *request_error,
          "vpn_connect rejects exactly its argument error");
  // Commands without arguments ignore whatever came with the call.
  for (std::string_view name :
       {"vpn_status", "vpn_disconnect", "load_login_credentials", "clear_login_credentials"}) {
    require(!dispatch(name, payload).starts_with("invalid args"), "no-argument commands ignore it");
  }
  return 0;
}
