/*
 * Holds, as constexpr name lists, the commands each built-in host service declares and the subset
 * its default permission set allows. It hands them out as spans over these static arrays, so the
 * views stay valid for the whole run. The permission manifest builder walks
 * builtin_service_commands to create allow and deny permissions and default sets, and reads
 * core_default_set_services to fill the "core" manifest's default set.
 */
#include "access/builtin_commands.h"

#include <array>

namespace nimo::access {
namespace {

using Names = std::string_view;

// Application: identity queries, listeners, visibility, theme, data stores.
constexpr Names kAppDefault[] = {"version",         "name",
                                 "host_version",    "identifier",
                                 "bundle_type",     "register_listener",
                                 "remove_listener", "supports_multiple_windows"};
// The full list the manifest declares; its first eight names repeat kAppDefault, so the default
// set grants only the identity queries and listener calls, not show, hide, theme or data store
// changes.
constexpr Names kApp[] = {"version",
                          "name",
                          "host_version",
                          "identifier",
                          "bundle_type",
                          "register_listener",
                          "remove_listener",
                          "supports_multiple_windows",
                          "show",
                          "hide",
                          "set_theme",
                          "data_store_identifiers",
                          "remove_data_store",
                          "default_window_icon",
                          "set_dock_visibility"};

// Event, image, menu, path, resources, tray and log pass the same array as both command list and
// default list, so every command they declare is in their default set.
constexpr Names kEvent[] = {"listen", "unlisten", "emit", "emit_to"};

constexpr Names kImage[] = {"create", "from_bytes", "from_path", "rgba", "size"};

// Every menu command, from creating menus to use_as_app_menu, is default-granted; changing this
// list changes the grant of every local page in the window "main".
constexpr Names kMenu[] = {"create",
                           "append_item",
                           "prepend_item",
                           "insert_item",
                           "remove_item",
                           "remove_item_at",
                           "list_items",
                           "find_item",
                           "show_popup",
                           "create_default",
                           "use_as_app_menu",
                           "use_as_window_menu",
                           "item_text",
                           "set_item_text",
                           "item_enabled",
                           "set_item_enabled",
                           "set_item_accelerator",
                           "use_as_window_list_menu",
                           "use_as_help_menu",
                           "item_checked",
                           "set_item_checked",
                           "set_item_icon"};

constexpr Names kPath[] = {"resolve_directory", "resolve", "normalize", "join",
                           "dirname",           "extname", "basename",  "is_absolute"};

constexpr Names kResources[] = {"close"};

// All twelve tray commands, including create and remove, are default-granted because the array
// doubles as the default list.
constexpr Names kTray[] = {"create",
                           "find",
                           "remove",
                           "set_icon",
                           "set_menu",
                           "set_tooltip",
                           "set_title",
                           "set_visible",
                           "set_icon_folder",
                           "set_icon_as_template",
                           "set_menu_on_left_click",
                           "icon_rect"};

// The web view default set grants only the queries and toggle_devtools; creation, navigation,
// printing and clearing browsing data are declared in kWebview but left out of the default set.
constexpr Names kWebviewDefault[] = {"list_webviews", "webview_position", "webview_size",
                                     "toggle_devtools"};
constexpr Names kWebview[] = {"list_webviews",
                              "webview_position",
                              "webview_size",
                              "toggle_devtools",
                              "create_webview",
                              "create_webview_window",
                              "close_webview",
                              "navigate",
                              "set_webview_size",
                              "set_webview_position",
                              "set_webview_focus",
                              "set_webview_zoom",
                              "set_webview_background_color",
                              "hide_webview",
                              "show_webview",
                              "reparent_webview",
                              "print",
                              "clear_browsing_data"};

// Windows: the read-only queries and the title bar's maximise toggle are granted.
constexpr Names kWindowDefault[] = {"list_windows",
                                    "scale_factor",
                                    "inner_position",
                                    "outer_position",
                                    "inner_size",
                                    "outer_size",
                                    "is_fullscreen",
                                    "is_minimized",
                                    "is_maximized",
                                    "is_focused",
                                    "is_decorated",
                                    "is_resizable",
                                    "is_maximizable",
                                    "is_minimizable",
                                    "is_closable",
                                    "is_visible",
                                    "is_enabled",
                                    "is_always_on_top",
                                    "title",
                                    "current_monitor",
                                    "primary_monitor",
                                    "monitor_from_point",
                                    "all_monitors",
                                    "cursor_position",
                                    "theme",
                                    "activity_name",
                                    "scene_identifier",
                                    "title_bar_toggle_maximize"};
// A name listed in kWindowDefault but not here would put into the default set an allow permission
// that the manifest never declares, since the builder fills the two from separate lists without
// cross-checking.
constexpr Names kWindow[] = {
    // The granted queries first, in the order above.
    "list_windows", "scale_factor", "inner_position", "outer_position", "inner_size", "outer_size",
    "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated", "is_resizable",
    "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled",
    "is_always_on_top", "title", "current_monitor", "primary_monitor", "monitor_from_point",
    "all_monitors", "cursor_position", "theme", "activity_name", "scene_identifier",
    "title_bar_toggle_maximize",
    // Everything that changes a window.
    "create", "center", "request_user_attention", "set_enabled", "set_resizable", "set_maximizable",
    "set_minimizable", "set_closable", "set_title", "maximize", "unmaximize", "minimize",
    "unminimize", "show", "hide", "close", "destroy", "set_decorations", "set_shadow",
    "set_effects", "set_always_on_top", "set_always_on_bottom", "set_visible_on_all_workspaces",
    "set_content_protected", "set_size", "set_min_size", "set_max_size", "set_size_constraints",
    "set_position", "set_fullscreen", "set_simple_fullscreen", "set_focus", "set_focusable",
    "set_skip_taskbar", "set_cursor_grab", "set_cursor_visible", "set_cursor_icon",
    "set_cursor_position", "set_ignore_cursor_events", "start_dragging", "start_resize_dragging",
    "set_progress_bar", "set_badge_count", "set_overlay_icon", "set_badge_label", "set_icon",
    "set_title_bar_style", "set_theme", "set_background_color", "toggle_maximize"};

// Declared by the "log" manifest, which kCoreDefault leaves out, so write is not part of the core
// default grant.
constexpr Names kLog[] = {"write"};

// The order must stay that of manifest_order after "core"; the size must equal the number of
// initialisers, since a shorter list leaves trailing entries value-initialised with an empty key
// and no commands.
constexpr std::array<ServiceCommands, 10> kServices{{
    {"core:app", kApp, kAppDefault},
    {"core:event", kEvent, kEvent},
    {"core:image", kImage, kImage},
    {"core:menu", kMenu, kMenu},
    {"core:path", kPath, kPath},
    {"core:resources", kResources, kResources},
    {"core:tray", kTray, kTray},
    {"core:webview", kWebview, kWebviewDefault},
    {"core:window", kWindow, kWindowDefault},
    {"log", kLog, kLog},
}};

// The services whose "<service>:default" sets the "core" default set names, in this order; "log"
// is not among them.
constexpr Names kCoreDefault[] = {"core:path",      "core:event", "core:window",
                                  "core:webview",   "core:app",   "core:image",
                                  "core:resources", "core:menu",  "core:tray"};

}  // namespace

// A span over the static array, so callers may keep it and its inner spans for the program's
// lifetime.
std::span<const ServiceCommands> builtin_service_commands() { return kServices; }

// Returns the bare manifest keys; the manifest builder appends ":default" to each.
std::span<const std::string_view> core_default_set_services() { return kCoreDefault; }

}  // namespace nimo::access
