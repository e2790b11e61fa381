/*
 * Decides whether a page may run a host command by looking the command up in a table of deny and
 * allow rules, each bound to a caller context and to window or web view label patterns. check
 * chooses the path and rule_matches tests one rule list against the caller; a deny match wins over
 * any allow match.
 */
#include "access/access_control.h"

namespace nimo::access {
namespace {

constexpr std::string_view kServicePrefix = "plugin:";

bool context_matches(ExecutionContext context, bool local) {
  return context == (local ? ExecutionContext::local : ExecutionContext::remote);
}

}  // namespace

AccessControl::AccessControl(std::map<std::string, PermissionManifest> manifests,
                             CommandAccessTable table)
    : manifests_(std::move(manifests)), table_(std::move(table)) {}

std::string AccessControl::refusal_text(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

bool AccessControl::rule_matches(const std::vector<AccessRule>& rules,
                                 const CallOrigin& origin) const {
  for (const AccessRule& rule : rules) {
    // A rule counts only for its own context, so a local-only grant refuses the same window's
    // remote pages; a rule with no patterns matches nothing.
    if (!context_matches(rule.context, origin.local)) continue;
    for (const auto& pattern : rule.window_patterns) {
      if (pattern.matches(origin.window_label)) return true;
    }
    for (const auto& pattern : rule.webview_patterns) {
      if (pattern.matches(origin.webview_label)) return true;
    }
  }
  return false;
}

std::optional<std::string> AccessControl::check(std::string_view command,
                                                const CallOrigin& origin) const {
  const bool builtin = command.starts_with(kServicePrefix);
  if (!builtin && !table_.has_app_manifest && origin.local) return std::nullopt;

  std::lock_guard guard(lock_);
  const std::string key(command);
  if (const auto denied = table_.denied.find(key); denied != table_.denied.end()) {
    if (rule_matches(denied->second, origin)) return refusal_text(command);
  }
  if (const auto allowed = table_.allowed.find(key); allowed != table_.allowed.end()) {
    if (rule_matches(allowed->second, origin)) return std::nullopt;
  }
  // Unknown commands end here too: "greet" from a remote page finds no entry and is refused with
  // "Command greet not allowed by ACL".
  return refusal_text(command);
}

}  // namespace nimo::access
