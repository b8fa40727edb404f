#pragma once
// The page's light tap: a short pulse of the browser's vibration where the phone has one; elsewhere only counted.
#include "platform/services/Devices.h"

namespace rc {

class WebHaptics : public Haptics {
public:
  // How long the pulse lasts, in milliseconds.
  static constexpr int pulseMs = 12;
  void lightTap() override;
};

}  // namespace rc
