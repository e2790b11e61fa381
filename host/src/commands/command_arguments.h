#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "bridge/command_call.h"
#include "commands/result.h"

namespace nimo::commands {

// A string argument under `key`; any other JSON value, a missing key or a bytes payload gives the
// bridge's argument error text for `command`.
Result<std::string> read_string_argument(const bridge::Payload& payload, std::string_view command,
                                         std::string_view key);

// The same, read in place: the text stays in `payload` and no copy of it is made (for a
// password, which then lives only where the bridge overwrites it after the call).
Result<const std::string*> read_string_argument_in_place(const bridge::Payload& payload,
                                                         std::string_view command,
                                                         std::string_view key);

// Whatever JSON value stands under `key`, null included.
Result<nlohmann::json> read_value_argument(const bridge::Payload& payload, std::string_view command,
                                           std::string_view key);

// How an argument error names a JSON value that is not a string: "null", "boolean `true`",
// "integer `5`", "floating point `1.5`", "sequence", "map".
std::string describe_unexpected_value(const nlohmann::json& value);

}  // namespace nimo::commands
