#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The one seam between the command bodies and the operating system. Bodies speak UTF-8 and do
// their own UTF-16 work; each implementation (windows/, posix/, and in-memory fakes in tests)
// only carries the calls across.
namespace nimo::platform {

// An operating-system failure as the system describes it.
struct SystemError {
  std::uint32_t code = 0;
  std::string message;  // the system's message text for `code`, UTF-8, no trailing line break
};

// Why a hidden child process could not be run to its end.
struct RunFailure {
  enum class Kind { program_not_found, nul_in_argument, system };
  Kind kind = Kind::system;
  SystemError error;  // meaningful for Kind::system only
};

// A child that ran to its end: exit code and the raw bytes of both output streams.
struct ProcessResult {
  std::uint32_t exit_code = 0;
  std::string standard_output;
  std::string standard_error;
};

using RunOutcome = std::variant<ProcessResult, RunFailure>;

// The Remote Access record handed to RasSetCredentialsW, laid out as Windows lays it out.
struct RasCredentials {
  std::uint32_t dwSize = 0;
  std::uint32_t dwMask = 0;
  std::array<char16_t, 257> szUserName{};
  std::array<char16_t, 257> szPassword{};
  std::array<char16_t, 16> szDomain{};
};
static_assert(sizeof(RasCredentials) == 1068, "RASCREDENTIALSW is 1,068 bytes");

// One generic credential of the system's credential store. An absent user name or blob is
// different from an empty one: entries written by other programs may lack either.
struct GenericCredential {
  std::u16string target;
  std::optional<std::u16string> user_name;
  std::optional<std::vector<std::uint8_t>> blob;
  std::uint32_t persist = 2;  // local machine
};

class OperatingSystem {
 public:
  virtual ~OperatingSystem() = default;

  // Looks `program_name` up (the host's own folder first, then the system's folders and PATH;
  // never the current folder), runs it with `arguments` without a window and with a null
  // standard input, reads both outputs to their end at the same time and waits without limit.
  virtual RunOutcome run_hidden(std::string_view program_name,
                                const std::vector<std::string>& arguments) = 0;

  // Hands `url` to the system's default handler in a detached process that is never waited for.
  // The handler receives the link byte for byte; a link holding U+0000, which no process can be
  // given whole, is refused with the system's invalid-argument error before anything starts.
  virtual std::optional<SystemError> open_with_system_handler(const std::string& url) = 0;

  // The user's roaming application-data folder (APPDATA) as UTF-8; nothing when it is unset,
  // empty or not valid Unicode.
  virtual std::optional<std::string> application_data_folder() = 0;

  // RasSetCredentialsW(phonebook, entry, record, FALSE): 0 on success, otherwise the error code.
  // Both texts are NUL-terminated UTF-16.
  virtual std::uint32_t set_phonebook_credentials(const std::u16string& phonebook,
                                                  const std::u16string& entry,
                                                  const RasCredentials& record) = 0;

  // CredWriteW of a generic credential; false when the store refused it.
  virtual bool write_credential(const GenericCredential& credential) = 0;
  // CredReadW + CredFree of the generic credential `target`; nothing when it cannot be read.
  virtual std::optional<GenericCredential> read_credential(const std::u16string& target) = 0;
  // CredDeleteW of the generic credential `target`; false when nothing was deleted.
  virtual bool delete_credential(const std::u16string& target) = 0;
};

// The implementation of the system the host was built for.
OperatingSystem& operating_system();

}  // namespace nimo::platform
