#include "shell/gtk/web_memory_settings.h"

#include <malloc.h>

namespace nimo::shell::gtk {
namespace {

// The web process's footprint after sign-in is about 35 MiB; past the strict fraction of this
// limit the engine collects garbage, drops its caches and returns free pages, and it checks
// every poll interval. No kill threshold: the window's only page is never killed.
constexpr guint kWebProcessMemoryLimitMiB = 60;
constexpr double kStrictThreshold = 0.55;
constexpr double kConservativeThreshold = 0.4;
constexpr double kPollIntervalSeconds = 2;

}  // namespace

WebKitWebContext* new_lean_web_context(WebKitWebsiteDataManager* data_manager) {
  WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pressure, kWebProcessMemoryLimitMiB);
  // The strict fraction first: each setter requires conservative < strict at every step.
  webkit_memory_pressure_settings_set_strict_threshold(pressure, kStrictThreshold);
  webkit_memory_pressure_settings_set_conservative_threshold(pressure, kConservativeThreshold);
  webkit_memory_pressure_settings_set_poll_interval(pressure, kPollIntervalSeconds);
  auto* context =
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data_manager,
                                      "memory-pressure-settings", pressure, nullptr));
  webkit_memory_pressure_settings_free(pressure);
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

void hand_back_freed_memory() { malloc_trim(0); }

}  // namespace nimo::shell::gtk
