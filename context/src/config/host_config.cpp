/*
 * Builds the application's fixed configuration and the package metadata derived from it.
 */
#include "config/host_config.h"

#include "app_context/fatal_error.h"

namespace nimo::config {

HostConfig make_host_config() {
  HostConfig config;
  config.product_name = "VPN Nimo";
  config.version = "0.1.10";
  config.identifier = "com.vpnnimo.windows";
  // The title copies product_name, so that field has to be set before this window is added.
  config.windows.push_back(WindowSettings{
      .label = "main",
      .start_page = "index.html",
      .title = config.product_name,
      .width = 1280,
      .height = 800,
      .min_width = 900,
      .min_height = 650,
      .https_scheme = false,
  });
  config.frontend_dir = "../web";
  config.page_api_enabled = true;
  config.content_security_policy = std::nullopt;
  config.bundle_active = true;
  config.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                         "icons/icon.icns", "icons/icon.ico"};
  config.webview_install_mode = WebviewInstallMode::download_bootstrapper_silently;
  return config;
}

PackageMetadata make_package_metadata(const HostConfig& config) {
  // The version text is checked only here. Missing parts, a leading zero or a bad suffix end in
  // FatalError, whose message quotes the text.
  auto version = parse_semantic_version(config.version);
  if (!version)
    throw FatalError("the version \"" + config.version + "\" is not a semantic version");
  return PackageMetadata{
      .display_name = config.product_name,
      .version = std::move(*version),
      .authors = "you",
      .description = "A VPN client",
      .package_name = "app",
  };
}

}  // namespace nimo::config
