#pragma once

#include "assets/asset_table.h"
#include "bridge/command_call.h"

namespace nimo::startup {

struct RunOptions {
  assets::AssetTable assets;
  bridge::CommandHandler command_handler;
  bool automation = false;  // test builds only
};

inline constexpr int kStartupFailure = 101;

// The program from its start to the end of the event loop: builds the context on a thread of
// its own, builds the host and runs it. Returns the process's exit code: 0 when the window was
// closed, 101 for every start-up failure (reported on standard error).
int run(RunOptions options);

}  // namespace nimo::startup
