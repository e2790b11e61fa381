#pragma once

#include <webkit2/webkit2.h>

namespace nimo::shell::gtk {

// A web context for one small local page: its web processes keep no memory cache of resources
// for pages the window never shows again.
WebKitWebContext* new_lean_web_context(WebKitWebsiteDataManager* data_manager);

// Switches off the engine features the page never uses (media, WebGL, WebRTC, the back-forward
// cache), so the web process does not set them up.
void apply_lean_settings(WebKitSettings* settings);

// Runs the page's script without the engine's just-in-time compilers. The page's work is a few
// clicks and bridge calls, which the interpreter serves as fast as the user can see, while every
// compilation leaves memory behind in the web process: with the compilers, fifty connects and a
// hundred tab switches grew it by about 20 MiB; without them, by under 1 MiB. The engine reads
// the switch from the environment of each web process it starts, so it is set before the first
// one. A value already set (by whoever debugs the engine) is kept.
void switch_off_script_compilers();

// Gives the host's freed heap (the decoded page files among it) back to the system.
void hand_back_freed_memory();

}  // namespace nimo::shell::gtk
