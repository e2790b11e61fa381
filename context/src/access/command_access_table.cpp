/*
 * Builds the command grant that access checks consult: a fixed, byte-sorted list of
 * "plugin:<service>|<command>" keys, each given one rule that lets local pages in the window
 * labelled "main" call it. The list is the core default set already resolved, so it must be kept
 * in step with the default lists of the built-in services by hand; nothing here derives it from
 * the manifests.
 */
#include "access/command_access_table.h"

#include "app_context/fatal_error.h"

namespace nimo::access {

// A function-local static, initialised once even under concurrent first calls; its views point at
// string literals. Example of the mapping: "title" in kWindowDefault under "core:window" becomes
// "plugin:window|title", while log's "write" is absent because the core default set does not name
// log.
const std::vector<std::string_view>& granted_command_keys() {
  // The default set of "core" for the window "main", resolved: each "<service>:default" replaced
  // by that manifest's default set, each "allow-" permission by its command, "core:<service>" by
  // "plugin:<service>|".
  static const std::vector<std::string_view> keys{
      "plugin:app|bundle_type",
      "plugin:app|host_version",
      "plugin:app|identifier",
      "plugin:app|name",
      "plugin:app|register_listener",
      "plugin:app|remove_listener",
      "plugin:app|supports_multiple_windows",
      "plugin:app|version",
      "plugin:event|emit",
      "plugin:event|emit_to",
      "plugin:event|listen",
      "plugin:event|unlisten",
      "plugin:image|create",
      "plugin:image|from_bytes",
      "plugin:image|from_path",
      "plugin:image|rgba",
      "plugin:image|size",
      "plugin:menu|append_item",
      "plugin:menu|create",
      "plugin:menu|create_default",
      "plugin:menu|find_item",
      "plugin:menu|insert_item",
      "plugin:menu|item_checked",
      "plugin:menu|item_enabled",
      "plugin:menu|item_text",
      "plugin:menu|list_items",
      "plugin:menu|prepend_item",
      "plugin:menu|remove_item",
      "plugin:menu|remove_item_at",
      "plugin:menu|set_item_accelerator",
      "plugin:menu|set_item_checked",
      "plugin:menu|set_item_enabled",
      "plugin:menu|set_item_icon",
      "plugin:menu|set_item_text",
      "plugin:menu|show_popup",
      "plugin:menu|use_as_app_menu",
      "plugin:menu|use_as_help_menu",
      "plugin:menu|use_as_window_list_menu",
      "plugin:menu|use_as_window_menu",
      "plugin:path|basename",
      "plugin:path|dirname",
      "plugin:path|extname",
      "plugin:path|is_absolute",
      "plugin:path|join",
      "plugin:path|normalize",
      "plugin:path|resolve",
      "plugin:path|resolve_directory",
      "plugin:resources|close",
      "plugin:tray|create",
      "plugin:tray|find",
      "plugin:tray|icon_rect",
      "plugin:tray|remove",
      "plugin:tray|set_icon",
      "plugin:tray|set_icon_as_template",
      "plugin:tray|set_icon_folder",
      "plugin:tray|set_menu",
      "plugin:tray|set_menu_on_left_click",
      "plugin:tray|set_title",
      "plugin:tray|set_tooltip",
      "plugin:tray|set_visible",
      "plugin:webview|list_webviews",
      "plugin:webview|toggle_devtools",
      "plugin:webview|webview_position",
      "plugin:webview|webview_size",
      "plugin:window|activity_name",
      "plugin:window|all_monitors",
      "plugin:window|current_monitor",
      "plugin:window|cursor_position",
      "plugin:window|inner_position",
      "plugin:window|inner_size",
      "plugin:window|is_always_on_top",
      "plugin:window|is_closable",
      "plugin:window|is_decorated",
      "plugin:window|is_enabled",
      "plugin:window|is_focused",
      "plugin:window|is_fullscreen",
      "plugin:window|is_maximizable",
      "plugin:window|is_maximized",
      "plugin:window|is_minimizable",
      "plugin:window|is_minimized",
      "plugin:window|is_resizable",
      "plugin:window|is_visible",
      "plugin:window|list_windows",
      "plugin:window|monitor_from_point",
      "plugin:window|outer_position",
      "plugin:window|outer_size",
      "plugin:window|primary_monitor",
      "plugin:window|scale_factor",
      "plugin:window|scene_identifier",
      "plugin:window|theme",
      "plugin:window|title",
      "plugin:window|title_bar_toggle_maximize",
  };
  return keys;
}

// Each key gets exactly one rule: local context, window pattern "main", no web view patterns;
// denied stays empty and has_app_manifest false, so AccessControl lets local pages call
// application commands without a lookup.
CommandAccessTable build_command_access_table() {
  constexpr std::string_view kWindowLabel = "main";
  CommandAccessTable table;
  for (const std::string_view key : granted_command_keys()) {
    // Compiled afresh for each key so every rule owns its own pattern copy; "main" holds no
    // backslash, so compile cannot fail here and the throw only guards edits to kWindowLabel.
    auto pattern = WildcardPattern::compile(kWindowLabel);
    if (!pattern) throw FatalError("the window pattern \"main\" does not compile");
    // operator[] creates the empty rule list on first sight of a key; a duplicate key would append
    // a second identical rule rather than replace it.
    table.allowed[std::string(key)].push_back(AccessRule{ExecutionContext::local, {*pattern}, {}});
  }
  return table;
}

}  // namespace nimo::access
