/*
 * Tests how the POSIX build picks the application data folder and the user phone book file inside
 * it.
 */
#include "platform/posix/application_data.h"

#include <gtest/gtest.h>

#include "scoped_environment.h"

namespace nimo::platform::posix {
namespace {

using testing::ScopedVariable;

TEST(ApplicationDataFolder, PrefersAppdataAndFallsBackToTheXdgDataHome) {
  struct Case {
    const char* what;
    std::optional<std::string> appdata, xdg, home;
    std::optional<std::string> expected;
  };
  // APPDATA wins when it is set and non-empty, and an APPDATA that is not valid UTF-8 gives no
  // folder rather than a fallback. Next comes an absolute XDG_DATA_HOME, then HOME/.local/share.
  const std::vector<Case> cases = {
      {"APPDATA set", "/tmp/roaming", "/x", "/h", "/tmp/roaming"},
      {"APPDATA not valid UTF-8", "/tmp/\xFF", "/x", "/h", std::nullopt},
      {"XDG data home", std::nullopt, "/x", "/h", "/x/vpn-nimo/AppData/Roaming"},
      {"empty APPDATA counts as unset", "", "/x", "/h", "/x/vpn-nimo/AppData/Roaming"},
      {"relative XDG data home is ignored", std::nullopt, "rel", "/h",
       "/h/.local/share/vpn-nimo/AppData/Roaming"},
      {"home only", std::nullopt, std::nullopt, "/h", "/h/.local/share/vpn-nimo/AppData/Roaming"},
      {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const ScopedVariable appdata("APPDATA", c.appdata);
    const ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(application_data_folder(), c.expected) << c.what;
  }
}

TEST(UserPhonebookFile, ReadsBackslashesAsFolderSeparators) {
  // Backslashes, including the trailing one in APPDATA, become separators, which gives the doubled
  // slash.
  const ScopedVariable appdata("APPDATA", "/tmp/roaming\\");
  EXPECT_EQ(user_phonebook_file(),
            std::filesystem::path("/tmp/roaming//Microsoft/Network/Connections/Pbk/rasphone.pbk"));
}

}  // namespace
}  // namespace nimo::platform::posix
