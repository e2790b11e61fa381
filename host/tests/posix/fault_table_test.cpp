// Each fault the host must survive, tried through the bridge against this machine's own seam: the
// page gets the command's own text, and nothing that was kept before is lost. Runs on a session
// bus of its own that has no Secret Service, from a folder without the PowerShell stand-in.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bridge_call.h"
#include "fake_secret_items.h"
#include "platform/posix/phonebook_credentials.h"
#include "platform/posix/phonebook_file.h"
#include "platform/posix/posix_operating_system.h"
#include "platform/posix/secret_store.h"
#include "scoped_environment.h"

namespace nimo::testing {
namespace {

using nlohmann::json;
using platform::posix::PhonebookFile;
using platform::posix::PosixOperatingSystem;

// Fixed values shared by every test below: the server to connect to, a profile already in the
// phone book, sign-in credentials, and the status answer for a VPN that is down.
const std::string server = "de1.vpn.nimo.test";
const std::string kept_profile = "kept.vpn.nimo.test";
const json sign_in = {{"username", "me@nimo.test"}, {"password", "S3cret-pw!"}};
const json disconnected = {{"connected", false}, {"message", "Disconnected"}};

// The vpn_connect payload, built fresh for each call from the same server and sign-in values.
json connect_request() {
  return {
      {"request", {{"server", server}, {"username", "me@nimo.test"}, {"password", "S3cret-pw!"}}}};
}

// Each test gets its own temporary folder; APPDATA and the start log point into it, so the phone
// book and the log of started scripts never touch the real user's files.
class FaultTable : public ::testing::Test {
 protected:
  // Resolves under the APPDATA set by appdata_, so it moves with folder_.
  std::filesystem::path phonebook() const {
    return folder_.path() / "AppData/Microsoft/Network/Connections/Pbk/rasphone.pbk";
  }
  // The stand-in's starts so far, one form name a line.
  std::vector<std::string> starts() const {
    // Keeps the text after the first space of each line; a line without a space has find return
    // npos, npos + 1 wraps to 0, and the whole line is kept.
    std::vector<std::string> lines;
    std::ifstream in(start_log_);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
  }
  // A phone book that already holds a profile of the user's.
  void keep_a_profile() {
    // Saves a one-entry book so that the tests can check that a failed command leaves it
    // byte-identical.
    PhonebookFile book;
    auto& entry = book.add(kept_profile);
    entry.set("PhoneNumber", kept_profile);
    entry.set("VpnStrategy", "7");
    ASSERT_TRUE(book.save(phonebook()));
  }
  // Held in an optional so that only tests calling this replace PATH with NIMO_STANDIN_DIR; the
  // old PATH comes back when the fixture is destroyed.
  void use_the_standin() { path_.emplace("PATH", NIMO_STANDIN_DIR); }

  // Members are built in declaration order, so folder_ must come before start_log_, appdata_ and
  // log_, which all read its path.
  TemporaryFolder folder_;
  std::filesystem::path start_log_ = folder_.path() / "starts.log";
  ScopedVariable appdata_{"APPDATA", (folder_.path() / "AppData").string()};
  ScopedVariable log_{"NIMO_STANDIN_START_LOG", start_log_.string()};
  std::optional<ScopedVariable> path_;
  // Two separate in-memory stores, one for sign-in logins and one for phone-book credentials, so a
  // test can check that no phone-book credentials were written.
  MemorySecretItems logins_;
  MemorySecretItems phonebook_secrets_;
  commands::ActiveProfile active_;
};

// All three VPN commands must fail with the same text, both while a profile is active and after it
// is cleared, and none may touch the phone book or store credentials.
TEST_F(FaultTable, PowershellThatIsMissingOrFailsEndsEveryVpnCommandWithItsText) {
  struct Case {
    const char* what;
    std::optional<std::string> program;  // powershell.exe on PATH, or none at all
    std::string text;
  };
  // In the second case, "Connected" on standard output is ignored because the exit code is 1; the
  // expected text is standard error with its leading and trailing CRLFs trimmed. In the third
  // case, with no error text at all, a fixed message is used instead.
  const std::vector<Case> cases = {
      {"powershell.exe missing", std::nullopt,
       "Windows VPN command could not start: program not found"},
      {"a script that fails with text on standard error",
       "printf 'Connected'\nprintf '\\r\\nGet-VpnConnection : Access is denied.\\r\\n    + "
       "CategoryInfo : PermissionDenied\\r\\n\\r\\n' >&2\nexit 1\n",
       "Get-VpnConnection : Access is denied.\r\n    + CategoryInfo : PermissionDenied"},
      {"a script that fails without a word", "exit 5\n", "Windows rejected the VPN command."},
  };
  keep_a_profile();
  const std::string book_before = testing::read_bytes(phonebook());
  for (const Case& c : cases) {
    TemporaryFolder programs;
    if (c.program) {
      const auto program = programs.path() / "powershell.exe";
      std::ofstream(program) << "#!/bin/sh\n" << *c.program;
      std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // PATH holds only this case's folder, which is empty in the "missing" case, so no other
    // powershell.exe can be found.
    const ScopedVariable path("PATH", programs.path().string());
    PosixOperatingSystem os(logins_, phonebook_secrets_);
    active_.set(kept_profile);
    for (const auto& [command, payload] :
         std::vector<std::pair<std::string, json>>{{"vpn_status", json::object()},
                                                   {"vpn_connect", connect_request()},
                                                   {"vpn_disconnect", json::object()}}) {
      const BridgeAnswer answer = bridge_call(os, active_, command, payload);
      EXPECT_FALSE(answer.resolved) << c.what << ", " << command;
      EXPECT_EQ(answer.value, c.text) << c.what << ", " << command;
    }
    // A failing command must not clear or change the active profile.
    EXPECT_EQ(active_.get(), kept_profile) << c.what;
    active_.clear();
    // Once no profile is active, disconnect still reaches PowerShell and fails with the same text.
    EXPECT_EQ(bridge_call(os, active_, "vpn_disconnect").value, c.text) << c.what;
    EXPECT_EQ(testing::read_bytes(phonebook()), book_before) << c.what;
    EXPECT_TRUE(phonebook_secrets_.items.empty()) << c.what << ": no credentials stored";
  }
}

// A phone book that exists but cannot be parsed must be left exactly as it was; status and
// disconnect still report disconnected, and connect fails with the Windows error text.
TEST_F(FaultTable, APhoneBookThatCannotBeReadIsNeverWrittenOver) {
  use_the_standin();
  struct Case {
    const char* what;
    bool folder;  // a folder stands where the file should be
    std::string bytes;
  };
  // The third case has a setting before any section, which the phone-book parser refuses.
  const std::vector<Case> cases = {
      {"a folder in the phone book's place", true, ""},
      {"a file that is not a phone book", false, "\x89PNG\r\n\x1A\n...my picture...\n"},
      {"text that is not a phone book", false, "PhoneNumber=" + server + "\nnotes\n"},
  };
  for (const Case& c : cases) {
    // Each case starts from a clean Pbk folder and an empty start log, so later checks see only
    // this case's effects.
    std::filesystem::remove_all(phonebook().parent_path());
    std::filesystem::remove(start_log_);
    std::filesystem::create_directories(phonebook().parent_path());
    if (c.folder) {
      std::filesystem::create_directory(phonebook());
    } else {
      std::ofstream(phonebook(), std::ios::binary) << c.bytes;
    }
    PosixOperatingSystem os(logins_, phonebook_secrets_);
    // A status that cannot read the phone book still answers disconnected rather than failing.
    EXPECT_EQ(bridge_call(os, active_, "vpn_status").value, disconnected) << c.what;
    const BridgeAnswer connected = bridge_call(os, active_, "vpn_connect", connect_request());
    EXPECT_FALSE(connected.resolved) << c.what;
    // rfind with a start position of 0 can only match at the very beginning, so this is a
    // starts-with check on the answer text.
    EXPECT_EQ(connected.value.get<std::string>().rfind(
                  "Add-VpnConnection : " + server +
                      " : The system could not open the phone book file.\r\n",
                  0),
              0u)
        << c.what << ": " << connected.value;
    EXPECT_EQ(bridge_call(os, active_, "vpn_disconnect").value, disconnected) << c.what;
    // The log shows a status query, an attempt to ensure the profile and a connected-profile
    // query, but no dial form.
    EXPECT_EQ(starts(),
              (std::vector<std::string>{"service_status", "ensure_profile", "connected_profile"}))
        << c.what << ": nothing was dialled";
    // The folder must stay a folder and stay empty; nothing was created inside it.
    if (c.folder) {
      EXPECT_TRUE(std::filesystem::is_directory(phonebook())) << c.what;
      EXPECT_TRUE(std::filesystem::is_empty(phonebook())) << c.what;
    } else {
      EXPECT_EQ(testing::read_bytes(phonebook()), c.bytes) << c.what;
    }
    EXPECT_EQ(active_.get(), std::nullopt) << c.what;
    EXPECT_TRUE(phonebook_secrets_.items.empty()) << c.what;
  }
}

// Credentials saved earlier under the same key must survive a connect whose own store fails; the
// connect stops before dialling.
TEST_F(FaultTable, PhoneBookCredentialsThatCannotBeStoredKeepTheEarlierOnes) {
  use_the_standin();
  // The key is derived from the phone-book path, so the lookup at the end reads the same slot that
  // connect would have written.
  const std::string key = platform::posix::phonebook_key(phonebook().string());
  ASSERT_TRUE(platform::posix::store_phonebook_secret(phonebook_secrets_, key, server,
                                                      {"earlier@nimo.test", "earlier-pw"}));
  // Wraps the real store and refuses every store while search and remove still pass through to it.
  FaultySecretItems refusing(phonebook_secrets_);
  refusing.fail_store = true;
  PosixOperatingSystem os(logins_, refusing);
  const BridgeAnswer answer = bridge_call(os, active_, "vpn_connect", connect_request());
  EXPECT_FALSE(answer.resolved);
  EXPECT_EQ(answer.value, "Windows could not store VPN credentials (error 5).");
  EXPECT_EQ(starts(), std::vector<std::string>{"ensure_profile"}) << "nothing was dialled";
  // Read through the unwrapped store, so the check cannot be masked by the refusing wrapper.
  const auto kept = platform::posix::lookup_phonebook_secret(phonebook_secrets_, key, server);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->user_name, "earlier@nimo.test");
  EXPECT_EQ(kept->password, "earlier-pw");
  EXPECT_EQ(active_.get(), std::nullopt);
}

// Owns the Secret Service's name on the bus and never answers a call, as a daemon that hangs.
class SilentSecretService {
 public:
  // Opens its own private connection to the session bus, apart from the one the code under test
  // uses, and asks for the Secret Service name with flag 4, which asks the bus not to queue the
  // request if the name is already taken.
  SilentSecretService() {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    connection_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    // With no connection, owns_the_name_ stays false and the test's ASSERT stops it.
    if (connection_ == nullptr) return;
    // The filter drops only incoming method calls, so the method return to RequestName still gets
    // through and can be read below.
    g_dbus_connection_add_filter(connection_, &SilentSecretService::drop_calls, nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.secrets", 4u), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply == nullptr) return;
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    // Any other result, for example a name already held by another owner, leaves owns_the_name_
    // false.
    owns_the_name_ = result == 1;  // primary owner
  }
  SilentSecretService(const SilentSecretService&) = delete;
  SilentSecretService& operator=(const SilentSecretService&) = delete;
  // Closing the connection makes the bus drop the name again, so later tests see no Secret
  // Service.
  ~SilentSecretService() {
    if (connection_ == nullptr) return;
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  bool owns_the_name() const { return owns_the_name_; }

 private:
  // A GDBus filter that returns nullptr drops the message and must release its reference itself;
  // all other messages are passed on unchanged.
  static GDBusMessage* drop_calls(GDBusConnection*, GDBusMessage* message, gboolean incoming,
                                  gpointer) {
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
      g_object_unref(message);
      return nullptr;
    }
    return message;
  }

  GDBusConnection* connection_ = nullptr;
  bool owns_the_name_ = false;
};

// Save, load and clear over the user's Secret Service when there is none that answers: a save is
// refused with its text, a load finds nothing, a clear is done; each answers, none waits on.
void expect_answers_without_a_secret_service(const char* what) {
  // Uses the default constructor, so the sign-in commands go to whatever Secret Service the
  // session bus offers, not to the fixture's in-memory stores.
  PosixOperatingSystem os;
  commands::ActiveProfile active;
  // The elapsed time is only printed, not asserted, so a slow give-up shows in the log without
  // failing the test.
  const auto started = std::chrono::steady_clock::now();
  const BridgeAnswer saved = bridge_call(os, active, "save_login_credentials", sign_in);
  EXPECT_FALSE(saved.resolved) << what;
  EXPECT_EQ(saved.value, "Windows could not save the login credentials.") << what;
  // A load with no store behind it answers null rather than failing.
  EXPECT_EQ(bridge_call(os, active, "load_login_credentials").value, json(nullptr)) << what;
  // Clearing when nothing can be reached still counts as done and resolves with null.
  const BridgeAnswer cleared = bridge_call(os, active, "clear_login_credentials");
  EXPECT_TRUE(cleared.resolved) << what;
  EXPECT_EQ(cleared.value, json(nullptr)) << what;
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
  std::printf("%s: save, load and clear answered in %.1f s\n", what, seconds.count());
}

TEST_F(FaultTable, WithoutASecretServiceTheSignInCommandsStillAnswer) {
  expect_answers_without_a_secret_service("no Secret Service on the bus");

  // A connect stores the phone-book credentials there too, and is refused before any dial.
  use_the_standin();
  // Also uses the default constructor, so phone-book credentials go to the absent Secret Service
  // and the store fails with error 5 before any dial.
  PosixOperatingSystem os;
  const BridgeAnswer connected = bridge_call(os, active_, "vpn_connect", connect_request());
  EXPECT_EQ(connected.value, "Windows could not store VPN credentials (error 5).");
  EXPECT_EQ(starts(), std::vector<std::string>{"ensure_profile"});
}

TEST_F(FaultTable, ASecretServiceThatNeverAnswersIsGivenUpOn) {
  // Must own the name before the checks run; otherwise they would only repeat the previous test's
  // case with no service at all.
  const SilentSecretService silent;
  ASSERT_TRUE(silent.owns_the_name());
  expect_answers_without_a_secret_service("a Secret Service that never answers");
}

}  // namespace
}  // namespace nimo::testing
