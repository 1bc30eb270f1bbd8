// Seedable random numbers that repeat exactly for a given seed on every machine and standard
// library: std::mt19937 with our own range arithmetic. Random:: is the process-wide source
// (seeded from --seed, else the time; main thread); tests make RandomSource instances of their own.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 5489u) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32() { return static_cast<uint32_t>(gen_()); }
  // [lo, hi): hi excluded; lo when hi <= lo. Every value equally likely.
  int Range(int lo, int hi);
  // [lo, hi], both ends included (either order).
  float Range(float lo, float hi);
  float Range(double lo, double hi) { return Range(static_cast<float>(lo), static_cast<float>(hi)); }
  // [0, 1], both ends included.
  float Value();

 private:
  std::mt19937 gen_;
};

class Random {
 public:
  static void Seed(uint64_t seed) { Default().Seed(seed); }
  static void SeedFromTime();
  static int Range(int lo, int hi) { return Default().Range(lo, hi); }
  static float Range(float lo, float hi) { return Default().Range(lo, hi); }
  static float Range(double lo, double hi) { return Default().Range(lo, hi); }
  static float Value() { return Default().Value(); }
  static RandomSource& Default();
};

}  // namespace engine
