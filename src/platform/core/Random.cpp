#include "platform/core/Random.h"

namespace rc {

// Mapped by hand so that a seed gives the same game with any standard library.
float Random::range(float a, float b) {
  const double unit = static_cast<double>(engine_() >> 11) / static_cast<double>((1ull << 53) - 1);
  return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(engine_() % span));
}

}  // namespace rc
