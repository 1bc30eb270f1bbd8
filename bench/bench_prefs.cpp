// Prefs speed: one committed int write (FULL sync) should have a median under 5 ms, and
// 10,000 reads of existing keys should take under 20 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

// The store lives next to the build, on the same disk the game would use, not in tmpfs.
class BenchDir {
 public:
  BenchDir() {
    std::string tmpl = std::string(BOUQUET_BUILD_DIR) + "/bench-prefs-XXXXXX";
    path_ = mkdtemp(tmpl.data()) ? tmpl : std::string(BOUQUET_BUILD_DIR);
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_PrefsSetInt(benchmark::State& state) {
  BenchDir dir;
  auto prefs = engine::Prefs::OpenAt(dir.path());
  std::vector<double> ms;
  int64_t i = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = prefs->SetInt("score", ++i);
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(BM_PrefsSetInt)->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_Prefs10000Reads(benchmark::State& state) {
  BenchDir dir;
  auto prefs = engine::Prefs::OpenAt(dir.path());
  std::vector<std::string> keys;
  for (int i = 0; i < 10000; ++i) keys.push_back("key" + std::to_string(i));
  for (int i = 0; i < 10000; ++i) prefs->SetInt(keys[i], i);
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& k : keys) sum += prefs->GetInt(k, -1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Prefs10000Reads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
