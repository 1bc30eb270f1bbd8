// A long session in one process, and the boot against a bare start, on the real binary (local
// files only, web requests refused at once). Each figure is reported beside its goal:
//  - BM_LongSession/50: 50 cities played in one process (a match opened from the map, dressed,
//    made up and left for the map again); peak_rss_mb over the whole session (goal <= 150),
//    first_city_mb and last_city_mb, the resident memory at the peak of the first and the last
//    city. BM_LongSession/1: one city alone (goal <= 120).
//  - BM_SceneRoundTrips: `open-game 11` and back to "Map", 3 and 30 times in one process;
//    peak_rss_mb of the 30 (goal <= 150) and growth_mb from 3 to 30 (goal <= 10).
//  - BM_BootRatio: the boot to "Map" of a first launch against a bare one-frame start of the
//    same binary, the median of 7 pairs (goal <= 3).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchWorld.h"

namespace {
namespace fs = std::filesystem;

const std::vector<std::string> kPack{"Assets/cms_ry58/tasks.json"};

std::vector<std::string> Args(const std::string& data) { return bench::GameArgs(data, {"--seed", "7"}); }

long RssKbOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

struct Session {
  bool ok = false;
  long peakKb = 0;                // the whole run
  std::vector<long> peakKbPerMap; // the highest sample between one "Map" load and the next
};

// Runs bouquet, sampling its resident memory every few milliseconds and splitting the samples
// at each "Map" load its output reports.
Session Run(const std::vector<std::string>& args) {
  Session s;
  int fds[2];
  if (pipe(fds) != 0) return s;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = bench::Spawn(args, &actions);
  close(fds[1]);
  if (pid == 0) {
    close(fds[0]);
    return s;
  }
  std::string pending;
  long current = 0;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 3) > 0) {
      char buf[8192];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      pending.append(buf, static_cast<size_t>(n));
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        if (pending.substr(0, end).find("LoadScene_Complete: Map") != std::string::npos) {
          s.peakKbPerMap.push_back(current);
          current = 0;
        }
    }
    current = std::max(current, RssKbOf(pid));
  }
  s.peakKbPerMap.push_back(current);
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return s;
  s.peakKb = usage.ru_maxrss;
  s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return s;
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

// One city: a match of topic 5 at that level, dressed and made up, left for the map.
std::string Cities(int count) {
  std::string text = "expect-scene Map 30\n";
  for (int level = 0; level < count; ++level)
    text += "start-match 5 " + std::to_string(level) +
            "\nexpect-scene Game 10\nwait 4\npress btnClose\nwait 0.5\n"
            "press tab_1\npress thumb_101008\nwait 0.5\npress tab_4\nwait 0.5\npress thumb_104004\nwait 0.5\n"
            "press btnGotoMakeup\nwait 0.5\npress tab_16\npress thumb_116003\nwait 0.5\n"
            "press btnExit\nexpect-scene Map 20\nwait 2\n";
  return text;
}

void BM_LongSession(benchmark::State& state) {
  if (!bench::HaveGame(state, kPack)) return;
  int cities = static_cast<int>(state.range(0));
  std::string data = (fs::temp_directory_path() / "bouquet_bench_session").string();
  std::vector<std::string> args = Args(data);
  args.insert(args.end(), {"--script", bench::Script("bouquet_bench_session.txt", Cities(cities))});
  Session last;
  for (auto _ : state) {
    state.PauseTiming();
    bench::FreshData(data, true);
    state.ResumeTiming();
    last = Run(args);
    if (!last.ok) return state.SkipWithError("the session did not run to its end");
  }
  // The span before the first "Map" is the boot, the one after the last is the final wait;
  // each span between is one city.
  const auto& spans = last.peakKbPerMap;
  std::vector<long> perCity;
  if (spans.size() > 2) perCity.assign(spans.begin() + 1, spans.end() - 1);
  state.counters["peak_rss_mb"] = Mb(last.peakKb);
  state.counters["goal_peak_mb"] = cities == 1 ? 120 : 150;
  if (!perCity.empty()) {
    state.counters["first_city_mb"] = Mb(perCity.front());
    state.counters["last_city_mb"] = Mb(perCity.back());
  }
  fs::remove_all(data);
}
BENCHMARK(BM_LongSession)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SceneRoundTrips(benchmark::State& state) {
  if (!bench::HaveGame(state, kPack)) return;
  std::string data = (fs::temp_directory_path() / "bouquet_bench_round_trips").string();
  auto trips = [&](int n) {
    std::string text = "expect-scene Map 30\n";
    for (int i = 0; i < n; ++i) text += "open-game 11\nload-scene Map\n";
    std::vector<std::string> args = Args(data);
    args.insert(args.end(), {"--script", bench::Script("bouquet_bench_round_trips.txt", text)});
    bench::FreshData(data, true);
    return Run(args);
  };
  Session three, thirty;
  for (auto _ : state) {
    three = trips(3);
    thirty = trips(30);
    if (!three.ok || !thirty.ok) return state.SkipWithError("the round trips did not run to their end");
  }
  state.counters["peak_rss_mb"] = Mb(thirty.peakKb);
  state.counters["goal_peak_mb"] = 150;
  state.counters["growth_mb"] = Mb(thirty.peakKb - three.peakKb);
  state.counters["goal_growth_mb"] = 10;
  fs::remove_all(data);
}
BENCHMARK(BM_SceneRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

double Seconds(const std::vector<std::string>& args, const std::string& data) {
  bench::FreshData(data, false);
  auto start = std::chrono::steady_clock::now();
  Session s = Run(args);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return s.ok ? took : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_BootRatio(benchmark::State& state) {
  if (!bench::HaveGame(state, kPack)) return;
  std::string data = (fs::temp_directory_path() / "bouquet_bench_boot_ratio").string();
  std::vector<std::string> bare = Args(data), boot = Args(data);
  bare.insert(bare.end(), {"--frames", "1"});
  boot.insert(boot.end(), {"--exit-on-scene", "Map"});
  std::vector<double> ratios, bootMs, bareMs;
  for (auto _ : state) {
    ratios.clear();
    for (int pair = 0; pair < 7; ++pair) {
      double a = Seconds(bare, data), b = Seconds(boot, data);
      if (a <= 0 || b <= 0) return state.SkipWithError("bouquet did not start or reach the map");
      bareMs.push_back(a * 1000);
      bootMs.push_back(b * 1000);
      ratios.push_back(b / a);
    }
  }
  state.counters["ratio"] = Median(ratios);
  state.counters["goal_ratio"] = 3;
  state.counters["boot_ms"] = Median(bootMs);
  state.counters["bare_ms"] = Median(bareMs);
  fs::remove_all(data);
}
BENCHMARK(BM_BootRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
