#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/settings/SettingsStore.h"

namespace {

// One real flush of a store the size of the game's (50 keys, mostly integers, one JSON string):
// temporary file, fsync, rename, fsync of the folder.
void BM_SettingsFlush50Keys(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("mg_settings_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    mg::SettingsStore store(dir / "settings.json");
    for (int i = 0; i < 49; ++i) store.SetInt("game_" + std::to_string(i) + "_lv_max", i);
    store.SetString("ADS_CONFIG", R"({"networks":[{"name":"a","weight":3},{"name":"b"}]})");
    int round = 0;
    for (auto _ : state) {
      store.SetInt("game_0_lv_max", ++round);  // dirty, so the write really happens
      if (!store.Flush()) {
        state.SkipWithError("flush failed");
        break;
      }
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsFlush50Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
