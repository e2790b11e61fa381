/*
 * Tests PhonebookFile, which reads and writes a Windows-style phone book of INI sections, and the
 * case-folding comparison it uses for entry names. load returns nullopt for a missing file, a
 * folder, or any text that is not a valid phone book. something_at only reports whether anything
 * stands at a path. The tests use CRLF and LF line endings, a byte-order mark, comments, binary
 * data and folders.
 */
#include "platform/posix/phonebook_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "scoped_environment.h"

namespace nimo::platform::posix {
namespace {

TEST(PhonebookFile, ReadsWindowsIniSectionsAndWritesThemBack) {
  testing::TemporaryFolder folder;
  const auto file = folder.path() / "deep" / "rasphone.pbk";
  // The "deep" folder does not exist yet, so the load finds nothing.
  EXPECT_FALSE(PhonebookFile::load(file));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "[Nimo DE]\r\nPhoneNumber=de1.vpn.nimo.test\r\nVpnStrategy=7\r\n\r\n"
                         "[Other]\nPhoneNumber=x=y\n";
  const auto book = PhonebookFile::load(file);
  ASSERT_TRUE(book);
  ASSERT_EQ(book->entries().size(), 2u);
  // Lookup ignores case but needs the whole name: "nimo de" finds [Nimo DE], while "Nimo" finds
  // nothing.
  EXPECT_EQ(book->find("nimo de")->setting("PhoneNumber"), "de1.vpn.nimo.test");
  // A value is split only at its first "=", so "PhoneNumber=x=y" keeps "x=y".
  EXPECT_EQ(book->find("OTHER")->setting("PhoneNumber"), "x=y");
  EXPECT_EQ(book->find("Nimo"), nullptr);
  ASSERT_TRUE(book->save(file));
  // A save followed by a reload keeps the order of the entries and the values that hold "=".
  EXPECT_EQ(PhonebookFile::load(file)->entries()[1].setting("PhoneNumber"), "x=y");
}

TEST(PhonebookFile, RefusesWhatIsNotAPhoneBook) {
  testing::TemporaryFolder folder;
  const auto file = folder.path() / "rasphone.pbk";
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
  };
  // An empty file and a file holding only a byte-order mark, ";" comments, blank or
  // whitespace-only lines and sections count as phone books; a setting before any section, a line
  // without "=", binary data or a NUL do not.
  const std::vector<Case> cases = {
      {"empty", "", true},
      {"blank lines, comments and a byte-order mark",
       "\xEF\xBB\xBF; Nimo\r\n\r\n[A]\r\n \r\nx=1\r\n", true},
      {"text before any section", "PhoneNumber=x\r\n[A]\r\n", false},
      {"a line that is neither section nor setting", "[A]\r\nPhoneNumber\r\n", false},
      {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), false},
      {"a NUL inside a setting", std::string("[A]\r\nx=1\0\r\n", 10), false},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(PhonebookFile::load(file).has_value(), c.loads) << c.what;
    // Every case writes a file, so something_at is true even when the file will not load.
    EXPECT_TRUE(PhonebookFile::something_at(file)) << c.what;
  }
  std::filesystem::remove(file);
  EXPECT_FALSE(PhonebookFile::something_at(file));
  std::filesystem::create_directory(file);
  EXPECT_FALSE(PhonebookFile::load(file)) << "a folder can't be read as a file";
  EXPECT_TRUE(PhonebookFile::something_at(file));
}

TEST(EqualIgnoringCase, FoldsCaseBeyondAscii) {
  // The UTF-8 "Ü" and "ü" must compare as equal, which byte-wise ASCII folding would not do.
  EXPECT_TRUE(equal_ignoring_case("ÜBER.vpn", "über.VPN"));
  EXPECT_FALSE(equal_ignoring_case("a", "b"));
}

}  // namespace
}  // namespace nimo::platform::posix
