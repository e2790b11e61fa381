/*
 * Reads named arguments out of a bridge payload and builds the error texts the page sees when one
 * is wrong. find_argument is the single lookup: it refuses a bytes payload, then a non-object or a
 * missing key, each with its own cause wrapped by argument_error. The read functions add a type
 * check or a copy on top of it. describe_unexpected_value names a wrong value for those errors,
 * with floating_point_text for doubles.
 */
#include "commands/command_arguments.h"

#include <array>
#include <charconv>
#include <cmath>

namespace nimo::commands {
namespace {

// Outer frame of every argument error: key "url", command "open_external" and cause C give
// "invalid args `url` for command `open_external`: C".
std::string argument_error(std::string_view command, std::string_view key, std::string_view cause) {
  std::string text = "invalid args `";
  text.append(key).append("` for command `").append(command).append("`: ").append(cause);
  return text;
}

std::string missing_key_cause(std::string_view command, std::string_view key) {
  std::string text = "command ";
  text.append(command).append(" missing required key ").append(key);
  return text;
}

std::string bytes_payload_cause(std::string_view command, std::string_view key) {
  std::string text = "command ";
  text.append(command)
      .append(" expected a value for key ")
      .append(key)
      .append(" but the IPC call used a bytes payload");
  return text;
}

// The shortest decimal text that reads back as the same number, never in exponent form and
// always with a decimal point: 1.5, 0.0000001, 100000000000000000000.0, -0.0.
std::string floating_point_text(double value) {
  // NaN is the only value unequal to itself; infinities have no fixed form, so they are named
  // before to_chars runs.
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "inf" : "-inf");
  // The longest fixed form of a double, a subnormal near 5e-324 at about 330 characters, fits in
  // 400.
  std::array<char, 400> buffer{};
  const auto written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  std::string text(buffer.data(), written.ptr);
  // Whole numbers print without a point: 1e20 prints as 100000000000000000000, so ".0" is added.
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// The argument under `key`, or the error text that says why there is none.
Result<const nlohmann::json*> find_argument(const bridge::Payload& payload,
                                            std::string_view command, std::string_view key) {
  // A bytes payload has no keys, so any lookup in it fails with its own cause rather than the
  // missing-key one.
  if (std::holds_alternative<std::vector<std::uint8_t>>(payload)) {
    return fail(argument_error(command, key, bytes_payload_cause(command, key)));
  }
  const auto& object = std::get<nlohmann::json>(payload);
  // A JSON value that is not an object (array, string, null) counts as having no keys and falls
  // through to the missing-key error.
  if (object.is_object()) {
    const auto found = object.find(key);
    // The pointer refers into `payload` and is valid only while the payload is.
    if (found != object.end()) return &*found;
  }
  return fail(argument_error(command, key, missing_key_cause(command, key)));
}

}  // namespace

std::string describe_unexpected_value(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case nlohmann::json::value_t::number_integer:
      return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    case nlohmann::json::value_t::number_unsigned:
      return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case nlohmann::json::value_t::number_float:
      return "floating point `" + floating_point_text(value.get<double>()) + "`";
    case nlohmann::json::value_t::array:
      return "sequence";
    case nlohmann::json::value_t::object:
      return "map";
    case nlohmann::json::value_t::binary:
      return "byte array";
    case nlohmann::json::value_t::string:
      return "string";
    case nlohmann::json::value_t::discarded:
      break;
  }
  // The discarded type ends up here, under the name "unit value".
  return "unit value";
}

Result<const std::string*> read_string_argument_in_place(const bridge::Payload& payload,
                                                         std::string_view command,
                                                         std::string_view key) {
  auto found = find_argument(payload, command, key);
  if (!found.ok()) return found.failure();
  const nlohmann::json& value = *found.value();
  // get_ref returns the stored string itself, so nothing is copied; null, numbers and every other
  // type get the invalid-type error.
  if (value.is_string()) return &value.get_ref<const std::string&>();
  return fail(argument_error(
      command, key, "invalid type: " + describe_unexpected_value(value) + ", expected a string"));
}

Result<std::string> read_string_argument(const bridge::Payload& payload, std::string_view command,
                                         std::string_view key) {
  auto text = read_string_argument_in_place(payload, command, key);
  if (!text.ok()) return text.failure();
  return *text.value();
}

Result<nlohmann::json> read_value_argument(const bridge::Payload& payload, std::string_view command,
                                           std::string_view key) {
  auto found = find_argument(payload, command, key);
  if (!found.ok()) return found.failure();
  // Copies the value out, null included; any type check is left to the caller.
  return *found.value();
}

}  // namespace nimo::commands
