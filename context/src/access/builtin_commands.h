#pragma once

#include <span>
#include <string_view>

namespace nimo::access {

// The commands of one of the host's built-in services, as its manifest declares them, and the
// subset its default permission set allows.
struct ServiceCommands {
  std::string_view manifest_key;  // "core:window"
  std::span<const std::string_view> commands;
  std::span<const std::string_view> default_commands;
};

// The ten service manifests that declare commands, in the order the manifests are built
// (after the command-less "core" manifest).
std::span<const ServiceCommands> builtin_service_commands();

// The default sets that the "core" manifest's default set names, in its order.
std::span<const std::string_view> core_default_set_services();

}  // namespace nimo::access
