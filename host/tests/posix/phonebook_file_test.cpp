#include "platform/posix/phonebook_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scoped_environment.h"

namespace nimo::platform::posix {
namespace {

TEST(PhonebookFile, ReadsWindowsIniSectionsAndWritesThemBack) {
  testing::TemporaryFolder folder;
  const auto file = folder.path() / "deep" / "rasphone.pbk";
  EXPECT_FALSE(PhonebookFile::load(file));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "[Nimo DE]\r\nPhoneNumber=de1.vpn.nimo.test\r\nVpnStrategy=7\r\n\r\n"
                         "[Other]\nPhoneNumber=x=y\n";
  const auto book = PhonebookFile::load(file);
  ASSERT_TRUE(book);
  ASSERT_EQ(book->entries().size(), 2u);
  EXPECT_EQ(book->find("nimo de")->setting("PhoneNumber"), "de1.vpn.nimo.test");
  EXPECT_EQ(book->find("OTHER")->setting("PhoneNumber"), "x=y");
  EXPECT_EQ(book->find("Nimo"), nullptr);
  ASSERT_TRUE(book->save(file));
  EXPECT_EQ(PhonebookFile::load(file)->entries()[1].setting("PhoneNumber"), "x=y");
}

TEST(EqualIgnoringCase, FoldsCaseBeyondAscii) {
  EXPECT_TRUE(equal_ignoring_case("ÜBER.vpn", "über.VPN"));
  EXPECT_FALSE(equal_ignoring_case("a", "b"));
}

}  // namespace
}  // namespace nimo::platform::posix
