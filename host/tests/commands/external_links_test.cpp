/*
 * Tests is_allowed_external_url and open_external against the service profile's site prefix and
 * support mail prefix. Any path, query or fragment may follow the site prefix, but only when the
 * prefix matches in exact case and in full. After the mail prefix only a query of subject and body
 * with well-formed percent escapes is accepted. open_external must pass allowed links to the
 * system handler unchanged and refuse the others before starting anything.
 */
#include "commands/external_links.h"

#include <gtest/gtest.h>

#include "fake_operating_system.h"
#include "service_profile.h"

namespace nimo::commands {
namespace {

TEST(ExternalLinks, OnlyTheSiteAndTheSupportAddressAreAllowed) {
  const std::string site(service_profile::site_url_prefix);
  const std::string mail(service_profile::support_mail_prefix);
  // Drops the last character of the prefix; a link that lacks it must be refused, so the whole
  // prefix has to match.
  const std::string site_without_slash = site.substr(0, site.size() - 1);
  std::string upper_site = site;
  for (char& c : upper_site) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string upper_mail = mail;
  // Changes the case of a single character, at index 7, of the mail prefix; even that one change
  // must be refused.
  upper_mail[7] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper_mail[7])));

  // After the mail prefix, text that would lengthen the address itself, such as ".evil.test",
  // "evil" or a comma with a second address, is refused.
  const std::vector<std::pair<std::string, bool>> cases = {
      {site, true},
      {site + "register", true},
      {site + "forgot-password", true},
      {site + "logging-policy", true},
      {site + "privacy", true},
      {site + "terms-and-conditions", true},
      {site + "privacy?lang=de#top", true},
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

// Characters that a handler or a command line could read as something other than the link.
TEST(ExternalLinks, RefusesEveryLinkHoldingAnUnsafeCharacter) {
  std::vector<std::string> unsafe = {" ",  "\t", "\r", "\n", "\x7f", "\x1f", std::string(1, '\0'),
                                     "\"", "`",  "<",  ">",  "\\"};
  for (const std::string& prefix :
       {std::string(service_profile::site_url_prefix) + "privacy",
        std::string(service_profile::support_mail_prefix) + "?subject=a"}) {
    // Each byte is tried both with text after it and at the very end, after both prefixes, so its
    // position in the tail makes no difference.
    for (const std::string& c : unsafe) {
      EXPECT_FALSE(is_allowed_external_url(prefix + c + "x")) << prefix << " + byte " << int(c[0]);
      EXPECT_FALSE(is_allowed_external_url(prefix + c)) << prefix << " + byte " << int(c[0]);
    }
  }
  // Non-ASCII text is no control character; the site's pages may carry it in their paths.
  EXPECT_TRUE(is_allowed_external_url(std::string(service_profile::site_url_prefix) + "caf\u00e9"));
}

// The query starts with "?" and holds subject, body or both, each at most once, in either order,
// in lower case and with an equals sign; empty values are allowed. Values may hold the listed
// punctuation and complete %XX escapes, but not "?", "=", "#", "/" or "&" inside a value, a bare
// or short percent sign, or raw non-ASCII.
TEST(ExternalLinks, TheSupportMailTakesOnlyASubjectAndABody) {
  const std::string mail(service_profile::support_mail_prefix);
  const std::vector<std::pair<std::string, bool>> cases = {
      {"?subject=Hi", true},
      {"?body=Hi", true},
      {"?body=Hi&subject=Hello", true},
      {"?subject=&body=", true},
      {"?subject=a%2Fb%3F%26%3D%23", true},
      {"?subject=it's!~*()-_.$+,;:@", true},
      {"?", false},
      {"?&subject=a", false},
      {"?subject=a&", false},
      {"?subject=a&&body=b", false},
      {"?subject=a&subject=b", false},
      {"?body=a&body=b", false},
      {"?attach=/etc/passwd", false},
      {"?subject=a&attach=/etc/passwd", false},
      {"?cc=x@evil.test", false},
      {"?bcc=x@evil.test&subject=a", false},
      {"?to=x@evil.test", false},
      {"?Subject=a", false},
      {"?subject", false},
      {"?subjects=a", false},
      {"?subject=a?cc=x@evil.test", false},
      {"?subject=a=b", false},
      {"?subject=a#b", false},
      {"?subject=a/b", false},
      {"?subject=%zz", false},
      {"?subject=%4", false},
      {"?subject=%", false},
      {"?subject=caf\u00e9", false},
      {"&subject=a", false},
  };
  for (const auto& [rest, allowed] : cases) {
    EXPECT_EQ(is_allowed_external_url(mail + rest), allowed) << rest;
  }
}

// What the Main card sends, its subject and body encoded with encodeURIComponent, which leaves
// letters, digits and - _ . ! ~ * ' ( ) as they are: here for an account e-mail that holds all
// of them.
TEST(ExternalLinks, TheMainCardsSupportMailOpensUnchanged) {
  // The subject escapes its spaces and colons; in the body the address's "@" is %40, while its ' !
  // ~ * ( ) _ - . stay literal.
  const std::string mail = std::string(service_profile::support_mail_prefix) +
                           "?subject=VPN%20Support%20-%202026-12-15T21%3A10%3A57.000Z&body=" +
                           "%0AHello%2C%0A%0AI%20have%20an%20issue%20with%3A%0A%0A%5BPlease%20"
                           "describe%20your%20issue%20here%5D%0A%0Aemail%2Fid%3A%20"
                           "o'brien!~*(x)_y-z.w%40example.test%0Aversion%3A%201.1.5%0A"
                           "platform%3A%20Windows%0AThank%20you.";
  EXPECT_TRUE(is_allowed_external_url(mail));
  testing::FakeOperatingSystem os;
  // An empty result from open_external means the link was handed on to be opened.
  EXPECT_FALSE(open_external(os, mail).has_value());
  EXPECT_EQ(os.opened_urls, std::vector<std::string>{mail});
}

// A refused link never reaches the system handler. An allowed one whose start fails is reported
// with the system's text and code, as "TEXT (os error N)".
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
