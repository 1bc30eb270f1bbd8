// Whole runs of a headless bouquet, with local files only and the web requests refused at once;
// the waits run on the virtual clock, so what is measured is the work between them.
//  - BM_BootToMap: process start until "Map" is loaded (target: a median of 150 ms or less).
//  - BM_MatchOpening: a saved player past the tutorial boots, starts topic 1 at level 3 from the
//    map (`start-match 1 3`) and runs until the task popup is shown (target: no more than
//    BM_BootToMap + 250 ms).
//  - BM_MatchPeakRss: the peak resident memory of a whole match, from the map through buying,
//    renting, make-up and the submission back to the map (target: 150 MB or less).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchWorld.h"

#include "services/RateUsPopup.h"

namespace {
namespace fs = std::filesystem;

const std::vector<std::string> kPack{"Assets/cms_ry58/tasks.json"};

std::vector<std::string> Args(const std::string& data) {
  return bench::GameArgs(data, {"--seed", "7", "--ads-video-seconds", "2"});
}

// A first launch's folder, or a player past the tutorial with today's bonus taken.
void FreshData(const std::string& data, bool seeded) {
  // The rate-us dialogue already offered: after a won match it would cover the result panel.
  if (auto store = bench::FreshData(data, seeded)) store->SetInt(RateUsPopup::kOpenReviewKey, 1);
}

void BM_BootToMap(benchmark::State& state) {
  if (!bench::HaveGame(state, kPack)) return;
  std::string data = (fs::temp_directory_path() / "bouquet_bench_boot").string();
  std::vector<std::string> args = Args(data);
  args.insert(args.end(), {"--exit-on-scene", "Map"});
  for (auto _ : state) {
    state.PauseTiming();
    FreshData(data, false);
    state.ResumeTiming();
    if (!bench::RunQuiet(args)) return state.SkipWithError("bouquet did not reach the map");
  }
  fs::remove_all(data);
}
BENCHMARK(BM_BootToMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MatchOpening(benchmark::State& state) {
  if (!bench::HaveGame(state, kPack)) return;
  std::string data = (fs::temp_directory_path() / "bouquet_bench_match_opening").string();
  std::vector<std::string> args = Args(data);
  args.insert(args.end(), {"--script", bench::Script("bouquet_bench_match_opening.txt",
                                                     "expect-scene Map 30\nstart-match 1 3\nexpect-log \"Match: task\" 30\n")});
  for (auto _ : state) {
    state.PauseTiming();
    FreshData(data, true);
    state.ResumeTiming();
    if (!bench::RunQuiet(args)) return state.SkipWithError("the match did not open");
  }
  fs::remove_all(data);
}
BENCHMARK(BM_MatchOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MatchPeakRss(benchmark::State& state) {
  if (!bench::HaveGame(state, kPack)) return;
  std::string data = (fs::temp_directory_path() / "bouquet_bench_match_rss").string();
  std::vector<std::string> args = Args(data);
  args.insert(args.end(), {"--script", bench::Script("bouquet_bench_match_rss.txt",
                                                     "expect-scene Map 30\nstart-match 5 0\nexpect-scene Game 10\nwait 4\n"
                                                     "press btnClose\nwait 0.5\npress tab_1\npress thumb_101008\nwait 0.5\n"
                                                     "press panelShopItemCoin\nwait 0.5\npress tab_4\nwait 0.5\n"
                                                     "press thumb_104004\nwait 0.5\npress btnRent\nwait 4\n"
                                                     "press btnGotoMakeup\nwait 0.5\npress tab_16\npress thumb_116003\n"
                                                     "wait 0.5\npress btnBackDressUp\nwait 0.5\npress btnReview\nwait 0.5\n"
                                                     "press btnSubmit\nexpect-log \"of user = \" 90\n"
                                                     "press btnTxtNothanks 20\npress btnHome 10\nexpect-scene Map 20\nwait 1\n")});
  long peakKb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshData(data, true);
    state.ResumeTiming();
    long kb = 0;
    if (!bench::RunQuiet(args, &kb)) return state.SkipWithError("the match did not run to its end");
    peakKb = std::max(peakKb, kb);
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
  fs::remove_all(data);
}
BENCHMARK(BM_MatchPeakRss)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
