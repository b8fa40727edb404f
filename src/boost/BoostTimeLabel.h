#pragma once
// The caption of the max-speed button: its own word at rest, the boost's seconds left while one runs.
#include <string>
#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"

class TrafficSpeed;

class BoostTimeLabel : public rc::Component {
public:
  // Source of the boost's time left.
  const TrafficSpeed* gc = nullptr;
  // The caption it writes.
  rc::Label* text = nullptr;
  // What the caption reads while no boost runs.
  std::string restText = "MAX";

  // The caption for a number of seconds left: the rest text at 0, else whole seconds rounded up ("42s"), or
  // from an hour on whole hours rounded up ("2h").
  static std::string Caption(float secondsLeft, const std::string& restText);
  // Rewrites the caption from the boost's time left.
  void onFrame(float dt) override;
};
