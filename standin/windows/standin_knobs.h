#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace nimo::standin {

// Test switches of the stand-in, read from its environment only; the host never sets them.
struct StandinKnobs {
  std::optional<std::uint32_t> dial_error;     // NIMO_STANDIN_DIAL_ERROR: rasdial fails so
  std::optional<std::string> dial_status;      // NIMO_STANDIN_DIAL_STATUS: state after a dial
  std::optional<std::uint32_t> hang_up_error;  // NIMO_STANDIN_HANGUP_ERROR: hang-up fails so
  bool invalid_utf8_output = false;            // NIMO_STANDIN_INVALID_UTF8=1
  std::chrono::milliseconds dial_delay{0};     // NIMO_STANDIN_DIAL_DELAY_MS
  std::optional<std::string> start_log;        // NIMO_STANDIN_START_LOG: file of starts

  static StandinKnobs from_environment();
};

}  // namespace nimo::standin
