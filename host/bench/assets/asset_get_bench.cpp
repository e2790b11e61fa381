// CPU time of serving the embedded front end: `get` of the largest asset, and of every carried
// asset once (what a full page load asks for), each decoding anew.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "assets/embedded_assets.h"
#include "assets/resolve_asset.h"

namespace {

const nimo::assets::AssetEntry& largest_entry(const nimo::assets::AssetTable& table) {
  // Chosen by stored, compressed size, the first number in the label.
  return *std::max_element(
      table.entries.begin(), table.entries.end(),
      [](const auto& a, const auto& b) { return a.data.size() < b.data.size(); });
}

void GetLargestAsset(benchmark::State& state) {
  const auto table = nimo::assets::embedded_asset_table();
  const auto& entry = largest_entry(table);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto decoded = table.get(entry.path);
    // Decoded size, or 0 if get fails.
    bytes = decoded ? decoded->size() : 0;
    benchmark::DoNotOptimize(decoded);
  }
  state.SetLabel(std::string(entry.path) + " " + std::to_string(entry.data.size()) + " -> " +
                 std::to_string(bytes) + " bytes");
  // Throughput counts decoded bytes, not stored ones.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(GetLargestAsset)->Unit(benchmark::kMillisecond);

void GetEveryAssetOnce(benchmark::State& state) {
  const auto table = nimo::assets::embedded_asset_table();
  for (auto _ : state) {
    for (const auto& entry : table.iterate()) {
      // Goes through resolve_asset as a request would, so each iteration decodes every entry once.
      auto resolved = nimo::assets::resolve_asset(table, entry.path);
      benchmark::DoNotOptimize(resolved);
    }
  }
  state.SetLabel(std::to_string(table.entries.size()) + " assets");
}
BENCHMARK(GetEveryAssetOnce)->Unit(benchmark::kMillisecond);

void LookUpWithoutDecoding(benchmark::State& state) {
  const auto table = nimo::assets::embedded_asset_table();
  const auto& entry = largest_entry(table);
  // Times find alone, separating lookup cost from decoding.
  for (auto _ : state) benchmark::DoNotOptimize(table.find(entry.path));
}
BENCHMARK(LookUpWithoutDecoding);

}  // namespace

BENCHMARK_MAIN();
