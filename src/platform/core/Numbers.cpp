#include "platform/core/Numbers.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace rc {

int floorToInt(float value) {
  if (std::isnan(value)) return 0;
  const double floored = std::floor(static_cast<double>(value));
  if (floored >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (floored <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(floored);
}

static int clampToInt(int64_t wide) {
  if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(wide);
}

int addSaturated(int a, int b) { return clampToInt(static_cast<int64_t>(a) + b); }

int subSaturated(int a, int b) { return clampToInt(static_cast<int64_t>(a) - b); }

int mulSaturated(int a, int b) { return clampToInt(static_cast<int64_t>(a) * b); }

std::string fixed3(float value) { return fmt::format("{:.3f}", value); }

std::string fixed1(float value) { return fmt::format("{:.1f}", value); }

std::string pad2(int value) { return fmt::format("{:02d}", value); }

}  // namespace rc
