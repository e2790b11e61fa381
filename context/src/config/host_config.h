#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/semantic_version.h"

namespace nimo::config {

struct WindowSettings {
  std::string label;
  std::string start_page;  // a page of the asset table
  std::string title;
  int width = 0;  // the inner area, logical pixels
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool https_scheme = false;
};

enum class WebviewInstallMode { download_bootstrapper_silently };

struct HostConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowSettings> windows;
  std::string frontend_dir;
  bool page_api_enabled = false;
  std::optional<std::string> content_security_policy;
  bool bundle_active = false;
  std::vector<std::string> bundle_icons;
  WebviewInstallMode webview_install_mode = WebviewInstallMode::download_bootstrapper_silently;
};

struct PackageMetadata {
  std::string display_name;
  SemanticVersion version;
  std::string authors;
  std::string description;
  std::string package_name;
};

// 32 x 32 pixels, RGBA, 8 bits a channel, rows from the top.
struct WindowIcon {
  std::span<const std::uint8_t> rgba;
  int width = 0;
  int height = 0;
};

// The application's fixed configuration.
HostConfig make_host_config();
// Throws FatalError when the version text is not a semantic version.
PackageMetadata make_package_metadata(const HostConfig& config);
WindowIcon window_icon();

}  // namespace nimo::config
