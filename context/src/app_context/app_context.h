#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "access/access_control.h"
#include "assets/asset_table.h"
#include "config/host_config.h"

namespace nimo {

// Everything the host needs that was decided when the program was built.
struct AppContext {
  config::HostConfig config;
  std::unique_ptr<const assets::AssetTable> assets;
  config::PackageMetadata package;
  std::unique_ptr<const access::AccessControl> access_control;
  config::WindowIcon window_icon;
  std::span<const std::string_view> page_api_scripts;
};

// Assembles the context from the build-time constants and `assets`. Reads no file and no
// environment; throws FatalError when a fixed text (the version, the window pattern) does not
// parse.
AppContext build_app_context(assets::AssetTable assets);

// The context thread's task.
inline AppContext create_app_context(assets::AssetTable assets) {
  return build_app_context(assets);
}

}  // namespace nimo
