#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "access/command_access_table.h"
#include "access/permission_manifest.h"

namespace nimo::access {

// Who is calling: whether the page comes from the private origin, and which window and web
// view it lives in.
struct CallOrigin {
  bool local = false;
  std::string_view window_label;
  std::string_view webview_label;
};

// The page's rights over the host's commands. Built-in service names ("plugin:" + service +
// "|" + command) pass only with a matching rule; the application's own commands pass from
// local pages (they are checked only for foreign pages or when the application declares a
// manifest of its own). Safe to use from any thread.
class AccessControl {
 public:
  AccessControl(std::map<std::string, PermissionManifest> manifests, CommandAccessTable table);

  // Nothing when the call may go on; otherwise the text its promise rejects with.
  std::optional<std::string> check(std::string_view command, const CallOrigin& origin) const;

  static std::string refusal_text(std::string_view command);

 private:
  bool rule_matches(const std::vector<AccessRule>& rules, const CallOrigin& origin) const;

  mutable std::mutex lock_;
  std::map<std::string, PermissionManifest> manifests_;
  CommandAccessTable table_;
};

}  // namespace nimo::access
