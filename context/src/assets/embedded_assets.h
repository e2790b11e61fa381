#pragma once

#include "assets/asset_table.h"

namespace nimo::assets {

// The table of the web front end compiled into this program (target nimo_web_assets). The record
// only refers to the fixed data; making it costs nothing.
AssetTable embedded_asset_table();

}  // namespace nimo::assets
