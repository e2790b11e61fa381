/*
 * Builds the eleven permission manifests from the built-in command lists: the "core" manifest only
 * carries a default set naming each core service's default set, and each service manifest gets an
 * allow and a deny permission per command plus a default set of allow permissions. permission_sets
 * stays empty everywhere.
 */
#include "access/permission_manifest.h"

#include <algorithm>

#include "access/builtin_commands.h"

namespace nimo::access {

std::string permission_name(std::string_view command) {
  std::string name(command);
  // Example: "set_item_text" becomes "set-item-text", giving "allow-set-item-text" and
  // "deny-set-item-text".
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

const std::vector<std::string>& manifest_order() {
  static const std::vector<std::string> order{
      "core",           "core:app",  "core:event",   "core:image",  "core:menu", "core:path",
      "core:resources", "core:tray", "core:webview", "core:window", "log"};
  return order;
}

std::map<std::string, PermissionManifest> build_permission_manifests() {
  std::map<std::string, PermissionManifest> manifests;
  PermissionManifest core{"core", {"default", "", {}}, {}, {}};
  for (const std::string_view service : core_default_set_services()) {
    core.default_set.permissions.push_back(std::string(service) + ":default");
  }
  manifests.emplace(core.plugin, std::move(core));

  for (const ServiceCommands& service : builtin_service_commands()) {
    PermissionManifest manifest{std::string(service.manifest_key), {"default", "", {}}, {}, {}};
    for (const std::string_view command : service.commands) {
      const std::string name = permission_name(command);
      // emplace keeps the first entry if a command name repeats; the permission still lists the
      // original underscore name as its command.
      manifest.permissions.emplace("allow-" + name,
                                   Permission{"allow-" + name, {std::string(command)}, {}});
      manifest.permissions.emplace("deny-" + name,
                                   Permission{"deny-" + name, {}, {std::string(command)}});
    }
    for (const std::string_view command : service.default_commands) {
      manifest.default_set.permissions.push_back("allow-" + permission_name(command));
    }
    manifests.emplace(manifest.plugin, std::move(manifest));
  }
  return manifests;
}

}  // namespace nimo::access
