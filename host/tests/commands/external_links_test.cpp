#include "commands/external_links.h"

#include <gtest/gtest.h>

#include "fake_operating_system.h"
#include "service_profile.h"

namespace nimo::commands {
namespace {

TEST(ExternalLinks, OnlyTheSiteAndTheSupportAddressAreAllowed) {
  const std::string site(service_profile::site_url_prefix);
  const std::string mail(service_profile::support_mail_prefix);
  const std::string site_without_slash = site.substr(0, site.size() - 1);
  std::string upper_site = site;
  for (char& c : upper_site) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string upper_mail = mail;
  upper_mail[7] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper_mail[7])));

  const std::vector<std::pair<std::string, bool>> cases = {
      {site, true},
      {site + "register", true},
      {site + "forgot-password", true},
      {site + "logging-policy", true},
      {site + "privacy", true},
      {site + "terms-and-conditions", true},
      {mail, true},
      {mail + "?subject=Help%20me&body=x", true},
      {site_without_slash, false},
      {upper_site, false},
      {" " + site, false},
      {"", false},
      {"http://evil.test/", false},
      {"mailto:someone@else.test", false},
      {upper_mail, false},
      {mail + ".evil.test", false},
      {mail + "evil", false},
      {mail + ",other@evil.test", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(is_allowed_external_url(url), allowed) << url;
}

TEST(ExternalLinks, RefusedLinksStartNothingAndStartFailuresAreReported) {
  testing::FakeOperatingSystem os;
  EXPECT_EQ(open_external(os, "https://evil.test/")->text, "This external address is not allowed.");
  EXPECT_TRUE(os.opened_urls.empty());

  os.open_error = platform::SystemError{2, "No such file or directory"};
  EXPECT_EQ(open_external(os, std::string(service_profile::site_url_prefix))->text,
            "Could not open the external application: No such file or directory (os error 2)");
}

}  // namespace
}  // namespace nimo::commands
