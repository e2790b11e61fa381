#include <gtest/gtest.h>

#include "commands/powershell.h"
#include "commands/vpn_scripts.h"
#include "platform/posix/phonebook_file.h"
#include "standin_session.h"

namespace nimo::testing {
namespace {

using nlohmann::json;
using platform::posix::PhonebookFile;

const std::string server = "de1.vpn.nimo.test";
const std::string other_server = "nl2.vpn.nimo.test";
const json disconnected = {{"connected", false}, {"message", "Disconnected"}};

using ActiveProfileThroughTheStandin = StandinSession;

TEST_F(ActiveProfileThroughTheStandin, FollowsConnectStatusAndDisconnect) {
  EXPECT_EQ(call("vpn_status").value, disconnected);
  // With no active name, status starts only the service-status form.
  EXPECT_EQ(starts(), std::vector<std::string>{"service_status"});

  const Answer connected = connect(server);
  ASSERT_TRUE(connected.resolved) << connected.value;
  EXPECT_EQ(connected.value, (json{{"connected", true}, {"message", "Connected"}}));
  EXPECT_EQ(active_.get(), server);
  // Connecting ensures the profile before dialing, and then takes the server as the active name.
  EXPECT_EQ(starts(), (std::vector<std::string>{"ensure_profile", "dial"}));

  EXPECT_EQ(call("vpn_status").value, (json{{"connected", true}, {"message", "Connected"}}));
  EXPECT_EQ(starts(), std::vector<std::string>{"status_by_name"});

  const Answer hung_up = call("vpn_disconnect");
  ASSERT_TRUE(hung_up.resolved) << hung_up.value;
  EXPECT_EQ(hung_up.value,
            (json{{"connected", false}, {"message", "Command completed successfully."}}));
  EXPECT_EQ(active_.get(), std::nullopt);
  // The hang-up is followed by a status check by name, and the reply carries rasdial's text.
  EXPECT_EQ(starts(), (std::vector<std::string>{"hang_up", "status_by_name"}));

  // With no active name, disconnect asks which profile is connected, finds none and answers as
  // disconnected without hanging up.
  EXPECT_EQ(call("vpn_disconnect").value, disconnected);
  EXPECT_EQ(starts(), std::vector<std::string>{"connected_profile"});
}

TEST_F(ActiveProfileThroughTheStandin, ReusesTheProfileOnEveryConnect) {
  ASSERT_TRUE(connect(server).resolved);
  ASSERT_TRUE(connect("DE1.vpn.nimo.test").resolved);  // Windows compares addresses without case
  const auto book = PhonebookFile::load(phonebook());
  ASSERT_TRUE(book);
  // The second connect reused the entry, which keeps the address as first written.
  ASSERT_EQ(book->entries().size(), 1u);
  EXPECT_EQ(book->entries()[0].setting("PhoneNumber"), server);
  EXPECT_EQ(book->entries()[0].setting("VpnStrategy"), "7");
}

TEST_F(ActiveProfileThroughTheStandin, FailedOrUnfinishedDialsKeepTheEarlierName) {
  ASSERT_TRUE(connect(server).resolved);
  {
    // The dial fails with Remote Access error 800, and its output comes back as the rejection
    // text.
    const ScopedVariable knob("NIMO_STANDIN_DIAL_ERROR", "800");
    const Answer failed = connect(other_server);
    ASSERT_FALSE(failed.resolved);
    const std::string text = failed.value.get<std::string>();
    EXPECT_NE(text.find("Connecting to nl2.vpn.nimo.test...\r\nVerifying username and "
                        "password...\r\nRemote Access error 800 - "),
              std::string::npos)
        << text;
  }
  // A failed dial leaves the earlier server as the active name.
  EXPECT_EQ(active_.get(), server);
  {
    const ScopedVariable knob("NIMO_STANDIN_DIAL_STATUS", "Connecting");
    // A dial that ends in a status other than Connected resolves as not connected and also does
    // not take the name.
    EXPECT_EQ(connect(other_server).value, (json{{"connected", false}, {"message", "Connecting"}}));
  }
  EXPECT_EQ(active_.get(), server);
  // A second connected server replaces the name and leaves the first one up.
  ASSERT_TRUE(connect(other_server).value["connected"]);
  EXPECT_EQ(active_.get(), other_server);
  // Asked directly by name, the first server still reads as connected.
  const auto first = commands::run_powershell(os_, commands::status_by_name_script(server));
  EXPECT_EQ(first.value(), "Connected");
}

TEST_F(ActiveProfileThroughTheStandin, AHangUpThatFailsIsReportedAndKeepsTheName) {
  ASSERT_TRUE(connect(server).resolved);
  // The hang-up fails, so the command rejects with a fixed message and the name stays for a retry.
  const ScopedVariable knob("NIMO_STANDIN_HANGUP_ERROR", "5");
  const Answer answer = call("vpn_disconnect");
  EXPECT_FALSE(answer.resolved);
  EXPECT_EQ(answer.value, "Windows could not disconnect the VPN.");
  EXPECT_EQ(active_.get(), server);
}

TEST_F(ActiveProfileThroughTheStandin, AfterARestartTheServiceConnectionIsFoundAgain) {
  ASSERT_TRUE(connect(server).resolved);
  active_.clear();  // a fresh host remembers nothing
  EXPECT_EQ(call("vpn_status").value, (json{{"connected", true}, {"message", "Connected"}}));
  starts();
  EXPECT_TRUE(call("vpn_disconnect").resolved);
  // Without a name, disconnect first finds the connected profile, then hangs up and checks by
  // name.
  EXPECT_EQ(starts(), (std::vector<std::string>{"connected_profile", "hang_up", "status_by_name"}));
  EXPECT_EQ(call("vpn_status").value, disconnected);
}

TEST_F(ActiveProfileThroughTheStandin, AProfileDeletedInWindowsReadsAsDisconnected) {
  ASSERT_TRUE(connect(server).resolved);
  // The entry is removed from the file directly; status then reads as disconnected but does not
  // clear the name, and only the disconnect clears it.
  auto book = PhonebookFile::load(phonebook()).value();
  ASSERT_TRUE(book.remove(server));
  ASSERT_TRUE(book.save(phonebook()));
  EXPECT_EQ(call("vpn_status").value, disconnected);
  EXPECT_EQ(active_.get(), server);
  // Hanging up a profile that is no longer connected still succeeds with rasdial's text.
  const Answer answer = call("vpn_disconnect");
  EXPECT_EQ(answer.value, (json{{"connected", false},
                                {"message", "No connections\r\nCommand completed successfully."}}));
  EXPECT_EQ(active_.get(), std::nullopt);
}

TEST_F(ActiveProfileThroughTheStandin, RasdialRefusesUnknownEntriesAndMissingCredentials) {
  const auto missing = commands::run_powershell(os_, commands::dial_script("nowhere"));
  ASSERT_FALSE(missing.ok());
  // rfind from position 0 returns 0 only when the failure text begins with this message.
  EXPECT_EQ(missing.failure().text.rfind("Remote Access error 623 - The system could not find "
                                         "the phone book entry for this connection.",
                                         0),
            0u)
      << missing.failure().text;

  const auto added = commands::run_powershell(os_, commands::ensure_profile_script(other_server));
  ASSERT_TRUE(added.ok()) << added.failure().text;
  const auto no_credentials = commands::run_powershell(os_, commands::dial_script(other_server));
  ASSERT_FALSE(no_credentials.ok());
  EXPECT_NE(no_credentials.failure().text.find("Remote Access error 691 - "), std::string::npos);
}

// A server is a host name, but a profile that Windows already had may carry any name; the name
// goes back into the dial and status scripts only inside its literal.
TEST_F(ActiveProfileThroughTheStandin, EachQuoteCharacterStaysInsideItsLiteral) {
  PhonebookFile book;
  std::vector<std::pair<std::string, std::string>> profiles;
  int number = 0;
  for (const char* quote : {"'", "\u2018", "\u2019", "\u201A", "\u201B"}) {
    const std::string hostile =
        std::string("x") + quote + "; Add-VpnConnection -Name evil -ServerAddress evil; " + quote;
    // Each planted name gets its own address, so connecting by address selects exactly one
    // profile.
    const std::string address = "q" + std::to_string(++number) + ".vpn.nimo.test";
    auto& entry = book.add(hostile);
    entry.set("PhoneNumber", address);
    entry.set("VpnStrategy", "7");
    profiles.emplace_back(address, hostile);
  }
  ASSERT_TRUE(book.save(phonebook()));
  for (const auto& [address, hostile] : profiles) {
    const Answer answer = connect(address);
    ASSERT_TRUE(answer.resolved) << hostile << answer.value;
    // The active name is the full planted name, quotes included, so it went through the scripts
    // intact.
    EXPECT_EQ(active_.get(), hostile);
    EXPECT_EQ(call("vpn_status").value["connected"], true);
  }
  const auto saved = PhonebookFile::load(phonebook()).value();
  EXPECT_EQ(saved.entries().size(), 5u);
  // No text after a quote ran as a command: there are still five entries and none named evil.
  EXPECT_EQ(saved.find("evil"), nullptr);
}

TEST_F(ActiveProfileThroughTheStandin, DoubleQuotesNeverReachRasdial) {
  // An address with double quotes is refused as a server address.
  EXPECT_EQ(connect("a\" /phonebook:x\".vpn.nimo.test").value,
            "The VPN server address is not allowed.");
  // A profile that Windows already had, under a name with a double quote.
  PhonebookFile book;
  auto& entry = book.add("Nimo \"DE\" /disconnect");
  entry.set("PhoneNumber", server);
  entry.set("VpnStrategy", "7");
  ASSERT_TRUE(book.save(phonebook()));
  // Drops the starts so far, so the check below sees only this connect.
  starts();
  EXPECT_EQ(connect(server).value, "Windows returned an unusable VPN profile name.");
  // ensure_profile returned a name with a double quote, so the connect stopped before any dial was
  // started.
  EXPECT_EQ(starts(), std::vector<std::string>{"ensure_profile"});
}

TEST_F(ActiveProfileThroughTheStandin, OutputThatIsNotUtf8ArrivesWithReplacementCharacters) {
  const ScopedVariable knob("NIMO_STANDIN_INVALID_UTF8", "1");
  const Answer answer = connect(server);
  EXPECT_EQ(answer.value,
            (json{{"connected", true}, {"message", "Status \uFFFDt\uFFFD\r\nConnected"}}));
}

TEST_F(ActiveProfileThroughTheStandin, ASlowDialIsWaitedFor) {
  const ScopedVariable knob("NIMO_STANDIN_DIAL_DELAY_MS", "300");
  EXPECT_EQ(connect(server).value["connected"], true);
}

TEST_F(ActiveProfileThroughTheStandin, NoPasswordIsWrittenAnywhereInTheClear) {
  // A unique marker lets one search cover every reply and file. The 691 failure checks that error
  // output does not carry the password either.
  const std::string password = "Pa55-\U0001F600-unique-marker";
  ASSERT_TRUE(connect(server, password).resolved);
  {
    const ScopedVariable knob("NIMO_STANDIN_DIAL_ERROR", "691");
    EXPECT_FALSE(connect(server, password).resolved);
  }
  call("vpn_status");
  call("vpn_disconnect");
  EXPECT_EQ(everything_written().find("unique-marker"), std::string::npos);
}

}  // namespace
}  // namespace nimo::testing
