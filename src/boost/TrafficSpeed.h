#pragma once
// What sets the traffic's pace: the speed the taps and the boost raise, and the top of the meter.

// The pace at one moment, read in one call since every car and passenger asks for it each frame.
struct TrafficPace {
  // The tapped-up speed: 0 at rest, 1 during a boost, up to 1.1 after quick taps.
  float speed = 0.0f;
  // The top of the meter: 2 + clamp01(boost-limit upgrade level / 9).
  float boostLimit = 2.0f;
};

class TrafficSpeed {
public:
  virtual TrafficPace trafficPace() const = 0;
  // Seconds left of the running boost; 0 when none runs.
  virtual float boostSecondsLeft() const = 0;

protected:
  ~TrafficSpeed() = default;
};
