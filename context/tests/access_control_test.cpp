/*
 * Checks the command gate: which command names pass for which caller, and that the granted table
 * equals the core default permission set resolved from the manifests. It also checks that each
 * service manifest pairs an allow and a deny permission with every command, and how window-label
 * wildcard patterns match. Each test builds its own manifests and table, so no state is shared
 * between them.
 */
#include "access/access_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "access/builtin_commands.h"
#include "access/command_access_table.h"
#include "access/permission_manifest.h"

namespace nimo::access {
namespace {

AccessControl make_access_control() {
  return AccessControl(build_permission_manifests(), build_command_access_table());
}

// The origin that each granted plugin command is tied to. The other origins below differ from it
// either in the window label or in not being local.
const CallOrigin kMainWindow{true, "main", "main"};

TEST(AccessControl, DecidesEachKindOfCallAsTheGrantSays) {
  const auto control = make_access_control();
  const CallOrigin other_window{true, "settings", "settings"};
  const CallOrigin foreign_page{false, "main", "main"};
  struct Case {
    const char* command;
    const CallOrigin* origin;
    bool allowed;
  };
  // Plugin commands match a granted key only exactly, case and trailing spaces included, and only
  // from the main window of a local page. Names without the "plugin:" prefix pass from any local
  // window and fail from a foreign page.
  for (const Case& c : std::initializer_list<Case>{
           {"plugin:window|title", &kMainWindow, true},
           {"plugin:app|version", &kMainWindow, true},
           {"plugin:app|name", &kMainWindow, true},
           {"plugin:app|identifier", &kMainWindow, true},
           {"plugin:resources|close", &kMainWindow, true},
           {"plugin:webview|toggle_devtools", &kMainWindow, true},
           {"plugin:window|set_title", &kMainWindow, false},
           {"plugin:window|close", &kMainWindow, false},
           {"plugin:webview|print", &kMainWindow, false},
           {"plugin:webview|clear_browsing_data", &kMainWindow, false},
           {"plugin:app|hide", &kMainWindow, false},
           {"plugin:log|write", &kMainWindow, false},
           {"plugin:window|TITLE", &kMainWindow, false},
           {"plugin:window|title ", &kMainWindow, false},
           {"plugin:nothing|title", &kMainWindow, false},
           {"plugin:", &kMainWindow, false},
           {"plugin:window", &kMainWindow, false},
           {"plugin:window|title", &other_window, false},
           {"plugin:window|title", &foreign_page, false},
           // The application's own commands pass to the command handler from local pages,
           // known or not; the handler answers names it does not have.
           {"vpn_status", &kMainWindow, true},
           {"vpn_connect", &kMainWindow, true},
           {"no_such_command", &kMainWindow, true},
           {"", &kMainWindow, true},
           {"vpn_status", &other_window, true},
           {"vpn_status", &foreign_page, false},
           {"open_external", &foreign_page, false},
       }) {
    const auto refusal = control.check(c.command, *c.origin);
    EXPECT_EQ(!refusal.has_value(), c.allowed)
        << c.command << " from " << c.origin->window_label << (c.origin->local ? "" : " (foreign)");
    if (refusal) {
      // Every refusal uses the same message, with the command name echoed as given.
      EXPECT_EQ(*refusal, "Command " + std::string(c.command) + " not allowed by ACL");
    }
  }
}

TEST(AccessControl, GrantsExactlyTheResolvedDefaultSetOfCore) {
  // Resolve the "core" default set from the manifests, independently of the constant table.
  const auto manifests = build_permission_manifests();
  std::set<std::string> resolved;
  // Each entry of the core default set names another manifest's default set. The loop expands
  // those sets to commands and builds the keys the gate compares against.
  for (const std::string& set_name : manifests.at("core").default_set.permissions) {
    ASSERT_TRUE(set_name.ends_with(":default")) << set_name;
    // Cuts the 8 characters of ":default". An entry such as "core:window:default" would give the
    // key "core:window" and the service "window", so its command "title" becomes
    // "plugin:window|title".
    const std::string key = set_name.substr(0, set_name.size() - 8);
    const auto& manifest = manifests.at(key);
    const std::string service = key.substr(std::string("core:").size());
    for (const std::string& permission : manifest.default_set.permissions) {
      for (const std::string& command : manifest.permissions.at(permission).allow_commands) {
        resolved.insert("plugin:" + service + "|" + command);
      }
    }
  }
  const auto& keys = granted_command_keys();
  // The keys must come sorted and, as a set, equal the resolved ones, so neither side holds a
  // command the other lacks.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), resolved);
  const auto table = build_command_access_table();
  EXPECT_EQ(table.allowed.size(), keys.size());
  EXPECT_TRUE(table.denied.empty());
  EXPECT_FALSE(table.has_app_manifest);
  // Each grant has exactly one rule: local pages, window label "main", no webview patterns.
  for (const auto& [key, rules] : table.allowed) {
    ASSERT_EQ(rules.size(), 1u) << key;
    EXPECT_EQ(rules[0].context, ExecutionContext::local);
    ASSERT_EQ(rules[0].window_patterns.size(), 1u);
    EXPECT_EQ(rules[0].window_patterns[0].text(), "main");
    EXPECT_TRUE(rules[0].webview_patterns.empty());
  }
}

TEST(PermissionManifests, EveryCommandHasAnAllowAndADenyPermission) {
  const auto manifests = build_permission_manifests();
  ASSERT_EQ(manifests.size(), manifest_order().size());
  for (const ServiceCommands& service : builtin_service_commands()) {
    const auto& manifest = manifests.at(std::string(service.manifest_key));
    // Two permissions per command, allow- and deny-, and nothing else, is what makes the count
    // exactly twice the command list.
    EXPECT_EQ(manifest.permissions.size(), 2 * service.commands.size()) << service.manifest_key;
    EXPECT_TRUE(manifest.permission_sets.empty());
    EXPECT_EQ(manifest.default_set.identifier, "default");
    std::set<std::string_view> unique(service.commands.begin(), service.commands.end());
    EXPECT_EQ(unique.size(), service.commands.size()) << service.manifest_key << " repeats a name";
    for (const std::string_view command : service.commands) {
      const std::string name = permission_name(command);
      const auto& allow = manifest.permissions.at("allow-" + name);
      const auto& deny = manifest.permissions.at("deny-" + name);
      EXPECT_EQ(allow.allow_commands, std::vector<std::string>{std::string(command)});
      EXPECT_TRUE(allow.deny_commands.empty());
      EXPECT_EQ(deny.deny_commands, std::vector<std::string>{std::string(command)});
    }
    // A default command must be one the service itself declares.
    for (const std::string_view command : service.default_commands) {
      EXPECT_TRUE(unique.contains(command)) << command;
    }
  }
  // The core manifest grants nothing itself; its default set only points at the services' sets.
  EXPECT_TRUE(manifests.at("core").permissions.empty());
}

TEST(WildcardPattern, MatchesLabels) {
  struct Case {
    const char* pattern;
    const char* label;
    bool matches;
  };
  // A pattern must match the whole label, case-sensitively. "*" matches even the empty label, "?"
  // exactly one character, and a backslash makes the next character literal.
  for (const Case& c : std::initializer_list<Case>{{"main", "main", true},
                                                   {"main", "main2", false},
                                                   {"main", "Main", false},
                                                   {"main", "", false},
                                                   {"m*", "main", true},
                                                   {"*", "", true},
                                                   {"ma?n", "main", true},
                                                   {"\\*", "*", true},
                                                   {"\\*", "x", false}}) {
    const auto pattern = WildcardPattern::compile(c.pattern);
    ASSERT_TRUE(pattern) << c.pattern;
    EXPECT_EQ(pattern->matches(c.label), c.matches) << c.pattern << " ~ " << c.label;
  }
  // A trailing backslash has nothing to escape, so compiling fails.
  EXPECT_FALSE(WildcardPattern::compile("main\\"));
}

}  // namespace
}  // namespace nimo::access
