#pragma once
// The widgets of the speed meter that the boost writes: the meter, the boost's count-down bars and the tap markers.
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

struct MeterView {
  // The meter's multiplier text.
  rc::Label* ShkalaText = nullptr;
  // The boost limit beside the meter.
  rc::Label* ShkalaLimitText = nullptr;
  // The meter's bar.
  rc::Image* ShkalaProgress = nullptr;
  // The boost countdown's first bar.
  rc::Image* MaxSpeedProgress = nullptr;
  // The boost countdown's second bar.
  rc::Image* MaxSpeedProgress1 = nullptr;
  // The holder of the tap markers.
  rc::Object* Taps = nullptr;
};
