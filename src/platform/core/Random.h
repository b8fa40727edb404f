#pragma once
// The app's one seeded random generator.
#include <cstdint>
#include <random>

namespace rc {

class Random {
public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void reseed(uint64_t seed) { engine_.seed(seed); }
  // A float from a to b, both ends included.
  float range(float a, float b);
  // An int from a up to but not including b; a when b <= a.
  int range(int a, int b);

private:
  std::mt19937_64 engine_;
};

}  // namespace rc
