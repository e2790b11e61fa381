#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ensure_profile.h"
#include "platform/posix/phonebook_file.h"
#include "scoped_environment.h"

namespace nimo::standin {
namespace {

using platform::posix::PhonebookFile;

const std::string server = "de1.vpn.nimo.test";

// A VPN client whose profiles can't be read back by name, as when the phone book changes
// between the add and the read.
class ForgetfulClient final : public VpnClient {
 public:
  using VpnClient::VpnClient;
  std::optional<VpnProfile> profile(const std::string&) const override { return std::nullopt; }
};

TEST(EnsureProfile, FailsAsGetVpnConnectionDoesWhenTheAddedProfileCannotBeReadBack) {
  testing::TemporaryFolder folder;
  ForgetfulClient client(folder.path() / "rasphone.pbk");
  // The add succeeds but the read back fails, so ensure_profile must return Get-VpnConnection's
  // not-found error.
  const auto ensured = ensure_profile(client, server);
  const auto* error = std::get_if<CmdletError>(&ensured);
  ASSERT_NE(error, nullptr) << "no empty name may come back";
  EXPECT_EQ(error->message, "Get-VpnConnection : The VPN connection " + server +
                                " cannot be found. : NotFound (HRESULT 0x80070490)");
  EXPECT_NE(error->category.find("ObjectNotFound"), std::string::npos);
  // The add itself went through and stays, as it does on Windows.
  const auto book = PhonebookFile::load(client.phonebook());
  ASSERT_TRUE(book);
  EXPECT_NE(book->find(server), nullptr);
}

TEST(EnsureProfile, NeverWritesOverAPhoneBookItCannotRead) {
  testing::TemporaryFolder folder;
  const auto file = folder.path() / "rasphone.pbk";
  const std::string not_a_phone_book = "my notes\nnot a phone book\n";
  // The file exists but does not parse, so the client lists no profiles. The add must fail without
  // replacing the file, whose bytes are compared afterwards.
  std::ofstream(file, std::ios::binary) << not_a_phone_book;
  VpnClient client(file);
  EXPECT_TRUE(client.profiles().empty());
  const auto ensured = ensure_profile(client, server);
  const auto* error = std::get_if<CmdletError>(&ensured);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message,
            "Add-VpnConnection : " + server + " : The system could not open the phone book file.");
  EXPECT_EQ(testing::read_bytes(file), not_a_phone_book);
}

TEST(EnsureProfile, AddsTheProfileOnceAndReusesIt) {
  testing::TemporaryFolder folder;
  // The folder "deep" does not exist yet, so the first add must create it.
  VpnClient client(folder.path() / "deep" / "rasphone.pbk");
  EXPECT_EQ(std::get<std::string>(ensure_profile(client, server)), server);
  // The address in another case reuses the existing profile and returns its stored address.
  EXPECT_EQ(std::get<std::string>(ensure_profile(client, "DE1.vpn.nimo.test")), server);
  EXPECT_EQ(client.profiles().size(), 1u);
}

}  // namespace
}  // namespace nimo::standin
