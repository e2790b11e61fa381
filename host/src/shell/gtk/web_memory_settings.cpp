/*
 * Builds the lean web context and settings that the header declares, and sets two process-wide
 * memory controls: the switch that turns off the script compilers and the heap trim.
 */
#include "shell/gtk/web_memory_settings.h"

#include <malloc.h>

namespace nimo::shell::gtk {

WebKitWebContext* new_lean_web_context(WebKitWebsiteDataManager* data_manager) {
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
  // The cache model is set only on a context that was created; a null one goes back to the caller
  // as it came.
  if (context != nullptr) {
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  }
  return context;
}

void apply_lean_settings(WebKitSettings* settings) {
  webkit_settings_set_enable_page_cache(settings, FALSE);
  webkit_settings_set_enable_webaudio(settings, FALSE);
  webkit_settings_set_enable_webgl(settings, FALSE);
  webkit_settings_set_enable_media(settings, FALSE);
  webkit_settings_set_enable_mediasource(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
  webkit_settings_set_enable_webrtc(settings, FALSE);
  webkit_settings_set_enable_encrypted_media(settings, FALSE);
  webkit_settings_set_enable_media_capabilities(settings, FALSE);
}

void switch_off_script_compilers() { g_setenv("JSC_useJIT", "false", FALSE); }

// A pad of zero asks glibc to keep no spare space at the top of the heap when it releases memory.
void hand_back_freed_memory() { malloc_trim(0); }

}  // namespace nimo::shell::gtk
