// A whole vpn_connect through the PowerShell stand-in, as the page makes it: wall time, and the
// processes and Remote Access calls it takes, counted as they happen. Needs the Secret Service:
// run it under scripts/test-session.sh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "commands/command_dispatcher.h"
#include "platform/posix/posix_operating_system.h"

namespace {

using nlohmann::json;

// The real seam, counting what passes through it.
class CountingOperatingSystem : public nimo::platform::OperatingSystem {
 public:
  // Each hidden child is counted before it is handed on, so a run that fails still adds to the
  // process count.
  nimo::platform::RunOutcome run_hidden(std::string_view program,
                                        const std::vector<std::string>& arguments) override {
    ++processes;
    return real_.run_hidden(program, arguments);
  }
  std::optional<nimo::platform::SystemError> open_with_system_handler(
      const std::string& url) override {
    return real_.open_with_system_handler(url);
  }
  std::optional<std::string> application_data_folder() override {
    return real_.application_data_folder();
  }
  std::uint32_t set_phonebook_credentials(const std::u16string& phonebook,
                                          const std::u16string& entry,
                                          const nimo::platform::RasCredentials& record) override {
    // Only this call counts as a Remote Access call; the credential and folder calls pass through
    // uncounted.
    ++remote_access_calls;
    return real_.set_phonebook_credentials(phonebook, entry, record);
  }
  bool write_credential(const nimo::platform::GenericCredential& credential) override {
    return real_.write_credential(credential);
  }
  std::optional<nimo::platform::GenericCredential> read_credential(
      const std::u16string& target) override {
    return real_.read_credential(target);
  }
  bool delete_credential(const std::u16string& target) override {
    return real_.delete_credential(target);
  }

  // Both counters are totals over every benchmark iteration; they become per-connect figures only
  // after the loop, by dividing by the iteration count.
  std::int64_t processes = 0;
  std::int64_t remote_access_calls = 0;

 private:
  // Every call ends here, so the work and its timing are those of the real POSIX seam.
  nimo::platform::posix::PosixOperatingSystem real_;
};

// The folder name is the temporary directory plus one random number, so separate runs do not share
// a start log or application data.
std::filesystem::path fresh_folder() {
  std::random_device random;
  auto folder = std::filesystem::temp_directory_path() / ("nimo-bench-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  return folder;
}

// A file that was never written opens as a failed stream and counts zero lines.
std::int64_t lines_in(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::int64_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

// Both variables are set before any command runs, so every child sees the fresh folder as its
// application data and appends one line per start to the log.
void vpn_connect_through_the_standin(benchmark::State& state) {
  const auto folder = fresh_folder();
  const auto start_log = folder / "starts.log";
  ::setenv("APPDATA", folder.c_str(), 1);
  ::setenv("NIMO_STANDIN_START_LOG", start_log.c_str(), 1);
  CountingOperatingSystem os;
  nimo::commands::ActiveProfile active;
  const json payload = {{"request",
                         {{"server", "de1.vpn.nimo.test"},
                          {"username", "me@nimo.test"},
                          {"password", "bench-pass"}}}};
  // Stays false from the first reply that is not resolved, so one failed connect in any iteration
  // marks the whole run.
  bool connected = true;
  for (auto _ : state) {
    nimo::bridge::CommandCall call{"vpn_connect", payload, [&](nimo::bridge::Reply reply) {
                                     connected = connected && reply.resolved;
                                   }};
    // The same seam and the same active profile serve every iteration, so later connects run
    // against what earlier ones left behind.
    nimo::commands::dispatch_command_with(call, os, active);
  }
  // For example, 50 iterations that started 100 processes report 2 per connect.
  const auto connects = static_cast<double>(state.iterations());
  state.counters["powershell_processes_per_connect"] = static_cast<double>(os.processes) / connects;
  state.counters["standin_starts_per_connect"] =
      static_cast<double>(lines_in(start_log)) / connects;
  state.counters["remote_access_calls_per_connect"] =
      static_cast<double>(os.remote_access_calls) / connects;
  // The counters are set before the error, and the folder is removed either way.
  if (!connected) state.SkipWithError("a connect failed; is the Secret Service running?");
  std::filesystem::remove_all(folder);
}
// Wall time is used because most of each connect is spent in child processes rather than on this
// thread's CPU.
BENCHMARK(vpn_connect_through_the_standin)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
