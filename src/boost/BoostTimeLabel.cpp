#include "boost/BoostTimeLabel.h"

#include <cmath>
#include <fmt/format.h>

#include "boost/TrafficSpeed.h"
#include "platform/core/Numbers.h"

std::string BoostTimeLabel::Caption(float secondsLeft, const std::string& restText) {
  if (!(secondsLeft > 0.0f)) return restText;
  // Rounded up, so the caption never reads 0s while the boost still runs.
  return fmt::format("{}s", rc::floorToInt(std::ceil(secondsLeft)));
}

void BoostTimeLabel::onFrame(float) {
  if (gc && text) text->text = Caption(gc->boostSecondsLeft(), restText);
}
