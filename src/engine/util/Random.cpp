#include "engine/util/Random.h"

#include <algorithm>
#include <chrono>

namespace engine {

void RandomSource::Seed(uint64_t seed) {
  // Fold the high half in so 64-bit seeds that differ only there still differ.
  gen_.seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
}

int RandomSource::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);  // 1 .. 2^32-1
  // Reject the top sliver of draws that would make low values likelier.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t x;
  do {
    x = NextU32();
  } while (x >= limit);
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(x % span));
}

float RandomSource::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float RandomSource::Range(float lo, float hi) {
  double v = NextU32() / 4294967295.0;
  double r = lo + (static_cast<double>(hi) - lo) * v;
  float f = static_cast<float>(r);
  return std::clamp(f, std::min(lo, hi), std::max(lo, hi));
}

void Random::SeedFromTime() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  Seed(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

RandomSource& Random::Default() {
  static RandomSource source = [] {
    RandomSource s;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    s.Seed(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    return s;
  }();
  return source;
}

}  // namespace engine
