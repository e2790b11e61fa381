#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standin_knobs.h"
#include "vpn_client.h"

namespace nimo::standin {

// What rasdial printed, line by line, and its exit code.
struct RasdialRun {
  std::uint32_t exit_code = 0;
  std::vector<std::string> lines;
};

// `rasdial NAME`: dials the phone-book entry with the credentials stored for it. This machine has
// no IKEv2 client, so the dial is emulated here and only here; a real dial replaces this one
// function.
RasdialRun rasdial_dial(VpnClient& client, const std::string& name, const StandinKnobs& knobs);

// `rasdial NAME /disconnect`.
RasdialRun rasdial_hang_up(VpnClient& client, const std::string& name, const StandinKnobs& knobs);

}  // namespace nimo::standin
