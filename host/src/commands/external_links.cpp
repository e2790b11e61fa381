#include "commands/external_links.h"

#include "service_profile.h"

namespace nimo::commands {

bool is_allowed_external_url(std::string_view url) {
  if (url.starts_with(service_profile::site_url_prefix)) return true;
  if (!url.starts_with(service_profile::support_mail_prefix)) return false;
  // Without this boundary "mailto:support@x.example.evil.test" would pass as the support address.
  const std::string_view rest = url.substr(service_profile::support_mail_prefix.size());
  return rest.empty() || rest.front() == '?';
}

Status open_external(platform::OperatingSystem& os, const std::string& url) {
  if (!is_allowed_external_url(url)) return fail("This external address is not allowed.");
  if (auto error = os.open_with_system_handler(url)) {
    return fail("Could not open the external application: " + error->message + " (os error " +
                std::to_string(error->code) + ")");
  }
  return std::nullopt;
}

}  // namespace nimo::commands
