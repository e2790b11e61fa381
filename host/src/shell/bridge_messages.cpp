#include "shell/bridge_messages.h"

#include <algorithm>
#include <vector>

#include "commands/secure_erase.h"

namespace nimo::shell {
namespace {

constexpr std::string_view kMalformed = "malformed bridge message";

void erase_strings(nlohmann::json& root) {
  std::vector<nlohmann::json*> pending{&root};
  while (!pending.empty()) {
    nlohmann::json* value = pending.back();
    pending.pop_back();
    if (value->is_string()) {
      commands::secure_erase(value->get_ref<std::string&>());
    } else if (value->is_structured()) {
      for (auto item = value->begin(); item != value->end(); ++item) pending.push_back(&*item);
    }
  }
}

// Erases a decoded message, whatever part of it was not handed on, when it goes.
struct ErasedJson {
  nlohmann::json value;
  ~ErasedJson() { erase_strings(value); }
};

bool skip_blanks(std::string_view text, std::size_t& at) {
  while (at < text.size() &&
         (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
    ++at;
  }
  return at < text.size();
}

}  // namespace

std::string private_url(std::string_view page) {
  return std::string(kPrivateOrigin) + "/" + std::string(page);
}

bool is_private_origin(std::string_view uri) {
  if (!uri.starts_with(kPrivateOrigin)) return false;
  const std::string_view rest = uri.substr(kPrivateOrigin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

DecodedMessage decode_message(std::string_view text) {
  if (text.size() > kMaxMessageBytes) {
    return {std::nullopt, "bridge message refused: " + std::to_string(text.size()) +
                              " bytes, more than the limit of " +
                              std::to_string(kMaxMessageBytes / (1024 * 1024)) + " MiB"};
  }
  // The parser itself keeps no recursion, but what is built from the text (copies, the
  // handlers' walks) does: containers beyond the bound are dropped while parsing and the
  // message refused.
  //
  // A key given twice in the envelope is ambiguous: the parser keeps the last "cmd", while a
  // refusal that reads the name without decoding sees the first. The page never sends one.
  bool too_deep = false;
  bool repeated_key = false;
  std::vector<std::string> envelope_keys;
  const nlohmann::json::parser_callback_t bound =
      [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1) {
          const auto& key = parsed.get_ref<const std::string&>();
          if (std::find(envelope_keys.begin(), envelope_keys.end(), key) != envelope_keys.end()) {
            repeated_key = true;
          }
          envelope_keys.push_back(key);
        }
        if (event != nlohmann::json::parse_event_t::object_start &&
            event != nlohmann::json::parse_event_t::array_start) {
          return !too_deep;
        }
        if (depth >= kMaxMessageDepth) too_deep = true;
        return !too_deep;
      };
  ErasedJson message{nlohmann::json::parse(text, bound, false)};
  if (too_deep) {
    return {std::nullopt, "bridge message refused: nested more than " +
                              std::to_string(kMaxMessageDepth) + " levels deep"};
  }
  if (!message.value.is_object() || repeated_key) {
    return {std::nullopt, std::string(kMalformed)};
  }
  const auto cmd = message.value.find("cmd");
  if (cmd == message.value.end() || !cmd->is_string()) {
    return {std::nullopt, std::string(kMalformed)};
  }
  PostedCall call{cmd->get<std::string>(), nlohmann::json::object()};
  if (const auto bytes = message.value.find("bytes"); bytes != message.value.end()) {
    if (!bytes->is_array()) return {std::nullopt, std::string(kMalformed)};
    std::vector<std::uint8_t> raw;
    raw.reserve(bytes->size());
    for (const auto& b : *bytes) {
      if (!b.is_number_unsigned() || b.get<std::uint64_t>() > 255) {
        commands::secure_erase(raw.data(), raw.size());
        return {std::nullopt, std::string(kMalformed)};
      }
      raw.push_back(static_cast<std::uint8_t>(b.get<std::uint64_t>()));
    }
    call.payload = std::move(raw);
  } else if (const auto args = message.value.find("args"); args != message.value.end()) {
    call.payload = std::move(*args);
  }
  return {std::move(call), {}};
}

std::optional<std::string> peek_command_name(std::string_view text) {
  text = text.substr(0, kMaxMessageBytes);
  std::size_t at = 0;
  if (!skip_blanks(text, at) || text[at] != '{') return std::nullopt;
  ++at;
  constexpr std::string_view key = R"("cmd")";
  if (!skip_blanks(text, at) || text.substr(at, key.size()) != key) return std::nullopt;
  at += key.size();
  if (!skip_blanks(text, at) || text[at] != ':') return std::nullopt;
  ++at;
  if (!skip_blanks(text, at) || text[at] != '"') return std::nullopt;
  std::size_t end = at + 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  if (end >= text.size()) return std::nullopt;
  // One string token: its escapes are the only thing left to decode.
  const auto name = nlohmann::json::parse(text.substr(at, end - at + 1), nullptr, false);
  if (!name.is_string()) return std::nullopt;
  return name.get<std::string>();
}

std::string encode_reply(const bridge::Reply& reply) {
  // reply.json is already compact JSON: the value, or a JSON string holding the error text.
  // Built in one buffer, so no shorter copy of a reply is left behind by a reallocation.
  const std::string_view head =
      reply.resolved ? R"({"ok":true,"value":)" : R"({"ok":false,"error":)";
  std::string text;
  text.reserve(head.size() + reply.json.size() + 1);
  text.append(head).append(reply.json).push_back('}');
  return text;
}

void erase_payload(bridge::Payload& payload) {
  if (auto* json = std::get_if<nlohmann::json>(&payload)) {
    erase_strings(*json);
  } else if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&payload)) {
    commands::secure_erase(bytes->data(), bytes->size());
  }
}

}  // namespace nimo::shell
