/*
 * Answers the host's own plugin commands by comparing the name against fixed strings.
 * Application-service names are answered from the AppContext alone. Window-service names are
 * answered only when a WindowControl was given. Any other name yields nullopt, leaving the caller
 * to treat it as unknown. Every success carries a JSON-encoded value.
 */
#include "shell/builtin_services.h"

#include <nlohmann/json.hpp>

namespace nimo::shell {
namespace {

// The framework's own version, which the application service reports beside the app's.
constexpr std::string_view kHostFrameworkVersion = "1.0.0";

// Formats major.minor.patch plus optional "-pre" and "+build". For example 1.2.3 with pre_release
// "rc.1" and build "abc" gives "1.2.3-rc.1+abc".
std::string version_text(const config::SemanticVersion& v) {
  std::string text =
      std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  if (!v.pre_release.empty()) text += "-" + v.pre_release;
  if (!v.build.empty()) text += "+" + v.build;
  return text;
}

// The reply is dumped JSON, so a string comes back quoted and nullptr comes back as null.
bridge::Reply value(const nlohmann::json& json) { return bridge::Reply::resolve(json.dump()); }

}  // namespace

BuiltinServices::BuiltinServices(const AppContext& context, WindowControl* window)
    : context_(context), window_(window) {}

std::optional<bridge::Reply> BuiltinServices::call(std::string_view name,
                                                   const bridge::Payload& payload) {
  if (name == "plugin:app|name") return value(context_.package.display_name);
  if (name == "plugin:app|version") return value(version_text(context_.package.version));
  if (name == "plugin:app|identifier") return value(context_.config.identifier);
  if (name == "plugin:app|host_version") return value(kHostFrameworkVersion);
  // With no window, the window commands fall through to nullopt rather than being rejected.
  if (window_ == nullptr) return std::nullopt;
  if (name == "plugin:window|title") return value(window_->title());
  if (name == "plugin:window|set_title") {
    // The payload is a variant. Anything but a JSON object with a string "value" is rejected, for
    // example {"value": 5}.
    const auto* args = std::get_if<nlohmann::json>(&payload);
    if (args == nullptr || !args->is_object() || !args->contains("value") ||
        !(*args)["value"].is_string()) {
      return bridge::Reply::reject("set_title needs a string `value`");
    }
    window_->set_title((*args)["value"].get<std::string>());
    return value(nullptr);
  }
  return std::nullopt;
}

}  // namespace nimo::shell
