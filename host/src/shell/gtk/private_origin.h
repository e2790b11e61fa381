#pragma once

#include <webkit2/webkit2.h>

#include "assets/asset_table.h"

namespace nimo::shell::gtk {

// Registers the application's scheme on `context` as secure and CORS-enabled and answers its
// requests from `assets` alone; no other content is served under the origin.
void register_private_origin(WebKitWebContext* context, const assets::AssetTable& assets);

}  // namespace nimo::shell::gtk
