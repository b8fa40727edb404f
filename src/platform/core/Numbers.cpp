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

std::string fixed1(float value) {
  // A float times ten is exact in a double, so std::round sees the true half and
  // takes it away from zero (1.25 reads 1.3), where printf-style rounding takes it to even.
  const double tenths = std::round(static_cast<double>(value) * 10.0);
  if (!std::isfinite(tenths) || std::fabs(tenths) >= 1e15) return fmt::format("{:.1f}", value);
  const auto whole = static_cast<long long>(tenths);
  const long long magnitude = whole < 0 ? -whole : whole;
  return fmt::format("{}{}.{}", whole < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

std::string pad2(int value) { return fmt::format("{:02d}", value); }

}  // namespace rc
