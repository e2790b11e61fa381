#include "standin_knobs.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace nimo::standin {
namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::uint32_t> number(const char* name) {
  const auto text = variable(name);
  if (!text) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // Text such as 12ms or -1, or a value past 4294967295, fails from_chars or the end check and
  // counts as unset, not as zero.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

}  // namespace

StandinKnobs StandinKnobs::from_environment() {
  StandinKnobs knobs;
  knobs.dial_error = number("NIMO_STANDIN_DIAL_ERROR");
  knobs.dial_status = variable("NIMO_STANDIN_DIAL_STATUS");
  knobs.hang_up_error = number("NIMO_STANDIN_HANGUP_ERROR");
  // Only the exact value 1 turns this on; true or yes leave it off.
  knobs.invalid_utf8_output =
      variable("NIMO_STANDIN_INVALID_UTF8") == std::optional<std::string>("1");
  // An unset or unparsable delay means no delay.
  knobs.dial_delay = std::chrono::milliseconds(number("NIMO_STANDIN_DIAL_DELAY_MS").value_or(0));
  knobs.start_log = variable("NIMO_STANDIN_START_LOG");
  return knobs;
}

}  // namespace nimo::standin
