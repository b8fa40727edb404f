#include "boost/BoostTimeLabel.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>

#include "boost/TrafficSpeed.h"
#include "platform/core/Numbers.h"

std::string BoostTimeLabel::Caption(float secondsLeft, const std::string& restText) {
  if (!(secondsLeft > 0.0f)) return restText;
  // Rounded up, so the caption never reads 0s while the boost still runs.
  const int seconds = rc::floorToInt(std::ceil(secondsLeft));
  // Boosts bought back to back can last hours; those read in whole hours, rounded up, so the caption fits.
  if (seconds >= 3600) return fmt::format("{}h", (static_cast<int64_t>(seconds) + 3599) / 3600);
  return fmt::format("{}s", seconds);
}

void BoostTimeLabel::onFrame(float) {
  if (gc && text) text->text = Caption(gc->boostSecondsLeft(), restText);
}
