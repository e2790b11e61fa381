#pragma once

#include <webkit2/webkit2.h>

namespace nimo::shell::gtk {

// A web context for one small local page: its web processes keep no memory cache of resources
// for pages the window never shows again.
WebKitWebContext* new_lean_web_context(WebKitWebsiteDataManager* data_manager);

// Switches off the engine features the page never uses (media, WebGL, WebRTC, the back-forward
// cache), so the web process does not set them up.
void apply_lean_settings(WebKitSettings* settings);

// Gives the host's freed heap (the decoded page files among it) back to the system.
void hand_back_freed_memory();

}  // namespace nimo::shell::gtk
