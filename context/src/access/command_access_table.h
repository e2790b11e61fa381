#pragma once

#include <map>
#include <string>
#include <vector>

#include "access/wildcard_pattern.h"

namespace nimo::access {

// Where a calling page comes from: the application's own private origin, or anywhere else.
enum class ExecutionContext { local, remote };

struct AccessRule {
  ExecutionContext context = ExecutionContext::local;
  std::vector<WildcardPattern> window_patterns;
  std::vector<WildcardPattern> webview_patterns;
};

// The resolved grant: command key ("plugin:window|title") -> the rules that allow it.
struct CommandAccessTable {
  std::map<std::string, std::vector<AccessRule>> allowed;
  std::map<std::string, std::vector<AccessRule>> denied;
  bool has_app_manifest = false;
};

// The grant of the window "main" for local pages, resolved when the program was built: the
// default set of the "core" manifest. Throws FatalError when a window pattern does not compile.
CommandAccessTable build_command_access_table();

// The keys of that grant, in byte order (the build-time constant behind the table).
const std::vector<std::string_view>& granted_command_keys();

}  // namespace nimo::access
