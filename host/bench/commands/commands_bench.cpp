// Costs of the command layer's own work per call, without any process or system call.
#include <benchmark/benchmark.h>

#include "commands/command_arguments.h"
#include "commands/powershell.h"
#include "commands/vpn_request.h"

namespace {

using nlohmann::json;

void powershell_quote_server_name(benchmark::State& state) {
  // A plain server name with no quote characters, the short common case.
  const std::string server = "de-frankfurt-01.vpn.nimo.test";
  for (auto _ : state) benchmark::DoNotOptimize(nimo::commands::powershell_quote(server));
}
BENCHMARK(powershell_quote_server_name);

void powershell_quote_many_quotes(benchmark::State& state) {
  std::string text;
  // Straight and curly single quotes, repeated 64 times, to load the quoting with many special
  // characters.
  for (int i = 0; i < 64; ++i) text += "it's \u2019q\u2019 ";
  for (auto _ : state) benchmark::DoNotOptimize(nimo::commands::powershell_quote(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(powershell_quote_many_quotes);

void output_reports_connected_dial_output(benchmark::State& state) {
  // CR LF lines with "Connected" on a last line that has no line break.
  const std::string output = "Status\r\n\r\n  Connecting\r\nConnected";
  for (auto _ : state) benchmark::DoNotOptimize(nimo::commands::output_reports_connected(output));
}
BENCHMARK(output_reports_connected_dial_output);

void output_reports_connected_long_miss(benchmark::State& state) {
  std::string output;
  // The name marks this as a miss; each of the 200 lines holds "connected" only in lower case,
  // inside "Disconnected".
  for (int i = 0; i < 200; ++i) output += "Disconnected\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(nimo::commands::output_reports_connected(output));
}
BENCHMARK(output_reports_connected_long_miss);

// The whole record the page sends with vpn_connect, as the dispatcher receives it.
json vpn_record() {
  // The connect fields sit nested under "request", as the dispatcher receives them.
  return json::parse(R"({"request":{"id":17,"name":"Germany 1","country":"de","group":2,
    "server":"de1.vpn.nimo.test","serverAddress":"de1.vpn.nimo.test","username":"me@nimo.test",
    "password":"secret-pass","secret":"secret-pass","type":"IKEv2","isDefault":true}})");
}

void read_vpn_connect_arguments(benchmark::State& state) {
  const nimo::bridge::Payload payload = vpn_record();
  for (auto _ : state) {
    // The "request" value is read first, then parsed into a connect request on every iteration.
    auto request = nimo::commands::read_value_argument(payload, "vpn_connect", "request");
    benchmark::DoNotOptimize(nimo::commands::read_vpn_connect_request(request.value()));
  }
}
BENCHMARK(read_vpn_connect_arguments);

void read_save_login_arguments(benchmark::State& state) {
  const nimo::bridge::Payload payload = json{{"username", "me@nimo.test"}, {"password", "pw"}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        nimo::commands::read_string_argument(payload, "save_login_credentials", "username"));
    benchmark::DoNotOptimize(
        nimo::commands::read_string_argument(payload, "save_login_credentials", "password"));
  }
}
BENCHMARK(read_save_login_arguments);

void read_argument_error(benchmark::State& state) {
  // "url" holds a number, so each read takes the error path.
  const nimo::bridge::Payload payload = json{{"url", 1.5}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(nimo::commands::read_string_argument(payload, "open_external", "url"));
  }
}
BENCHMARK(read_argument_error);

}  // namespace
