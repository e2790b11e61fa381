#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace nimo::bridge {

// What a page sent with a command: normally a JSON object of named arguments, or raw bytes.
using Payload = std::variant<nlohmann::json, std::vector<std::uint8_t>>;

// The single answer to a call. `json` is compact JSON text: the reply value when `resolved`,
// otherwise a JSON string holding the error text the page's promise rejects with.
struct Reply {
  bool resolved = false;
  std::string json;

  static Reply resolve(std::string json_text) { return {true, std::move(json_text)}; }
  static Reply reject(const std::string& error_text) {
    return {false, nlohmann::json(error_text).dump()};
  }
};

// One bridge call as the shell hands it to a command handler. `respond` must be called exactly once.
struct CommandCall {
  std::string name;
  Payload payload;
  std::function<void(Reply)> respond;
};

// Returns true when the handler owns the name (the call has then been answered), false to leave
// the call to the shell, which rejects it as an unknown command.
using CommandHandler = std::function<bool(CommandCall&)>;

}  // namespace nimo::bridge
