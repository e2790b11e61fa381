/*
 * Assembles the host's build-time context: configuration, package data derived from it, the asset
 * table copied onto the heap, the permission manifests and command table handed to a single
 * AccessControl, the window icon and the page scripts.
 */
#include "app_context/app_context.h"

#include "scripts/page_scripts.h"

namespace nimo {

AppContext build_app_context(assets::AssetTable assets) {
  AppContext context;
  context.config = config::make_host_config();
  context.assets = std::make_unique<const assets::AssetTable>(assets);
  context.package = config::make_package_metadata(context.config);
  auto manifests = access::build_permission_manifests();
  auto table = access::build_command_access_table();
  context.access_control =
      std::make_unique<const access::AccessControl>(std::move(manifests), std::move(table));
  context.window_icon = config::window_icon();
  context.page_api_scripts = scripts::page_api_scripts();
  return context;
}

}  // namespace nimo
