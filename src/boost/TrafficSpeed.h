#pragma once
// What sets the traffic's pace: the speed the taps and the boost raise, and the top of the meter.

class TrafficSpeed {
public:
  // The tapped-up speed: 0 at rest, 1 during a boost, up to 1.1 after quick taps.
  virtual float trafficSpeed() const = 0;
  // The top of the meter: 2 + clamp01(boost-limit upgrade level / 9).
  virtual float boostLimit() const = 0;
  // Seconds left of the running boost; 0 when none runs.
  virtual float boostSecondsLeft() const = 0;

protected:
  ~TrafficSpeed() = default;
};
