/*
 * Ends the process at a chosen point so that crash recovery can be tested at an exact write.
 * ThePlan parses the environment variable once; Reached arms the counter when its name matches the
 * plan, and DurableWrite counts from there until the planned number of writes kills the process.
 */
#include "engine/util/KillPoints.h"

#if BOUQUET_TEST_HOOKS
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine::killpoints {
namespace {
struct Plan {
  std::string name;  // empty: no kill asked for
  long writes = -1;
};

const Plan& ThePlan() {
  static const Plan plan = [] {
    Plan p;
    const char* env = std::getenv("BOUQUET_KILL_AFTER");
    if (!env) return p;
    std::string text = env;
    size_t colon = text.rfind(':');
    // The last colon splits the text, so a name may hold colons itself: "a:b:3" gives "a:b" and 3.
    if (colon == std::string::npos || colon == 0) return p;
    char* end = nullptr;
    long n = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (end == text.c_str() + colon + 1 || *end != '\0' || n < 0) return p;
    p.name = text.substr(0, colon);
    p.writes = n;
    return p;
  }();
  return plan;
}

std::atomic<long> gCounted{-1};  // writes since the point was reached; -1 before it

[[noreturn]] void Die() {
  static const char kLine[] = "BOUQUET_KILL_AFTER: killed\n";
  (void)!::write(2, kLine, sizeof kLine - 1);
  ::kill(::getpid(), SIGKILL);
  std::_Exit(137);
}
}  // namespace

void Reached(std::string_view name) {
  const Plan& plan = ThePlan();
  if (plan.name.empty() || name != plan.name) return;
  long expected = -1;
  if (!gCounted.compare_exchange_strong(expected, 0)) return;  // only the first time counts
  if (plan.writes == 0) Die();
}

void DurableWrite() {
  if (gCounted.load() < 0) return;
  const Plan& plan = ThePlan();
  // With N = 2 the first write leaves the count at 1 and the second one kills.
  if (++gCounted >= plan.writes) Die();
}

}  // namespace engine::killpoints
#endif
