// The boot's own work: a headless bouquet from process start until it has loaded "Map" (and
// quits there), with local files only and the web requests refused at once. The boot's waits
// run on the virtual clock, so what is measured is the work between them. Target: a median of
// 150 ms or less on the build machine.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

void BM_BootToMap(benchmark::State& state) {
  std::string exe = std::string(BOUQUET_BUILD_DIR) + "/bouquet";
  if (!fs::exists(exe) || !fs::exists(std::string(BOUQUET_BUILD_DIR) + "/Assets/cms_ry58/tasks.json")) {
    state.SkipWithError("build bouquet and its asset pack first");
    return;
  }
  std::string data = (fs::temp_directory_path() / "bouquet_bench_boot").string();
  std::string cmd = "'" + exe + "' --headless --exit-on-scene Map --data-dir '" + data +
                    "' --geo-url http://127.0.0.1:9/json --time-url http://127.0.0.1:9/api/ip"
                    " --time-backup-url http://127.0.0.1:9/api/ip > /dev/null 2>&1";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);  // a first launch each time
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("bouquet did not reach the map");
      return;
    }
  }
  fs::remove_all(data);
}
BENCHMARK(BM_BootToMap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
