#pragma once

#include <map>
#include <string>
#include <vector>

namespace nimo::access {

// A permission names exactly one command that it allows ("allow-set-title") or denies.
struct Permission {
  std::string identifier;
  std::vector<std::string> allow_commands;
  std::vector<std::string> deny_commands;
};

struct PermissionSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> permissions;  // permission identifiers or other sets' names
};

// What permissions one built-in service (or the "core" umbrella) declares.
struct PermissionManifest {
  std::string plugin;  // "core", "core:app", ..., "log"
  PermissionSet default_set;
  std::map<std::string, Permission> permissions;
  std::map<std::string, PermissionSet> permission_sets;
};

// "set_title" -> "set-title"
std::string permission_name(std::string_view command);

// The eleven manifests keyed by plugin; `manifest_order()` gives the order they are built in.
std::map<std::string, PermissionManifest> build_permission_manifests();
const std::vector<std::string>& manifest_order();

}  // namespace nimo::access
