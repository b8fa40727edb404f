#pragma once
// The speed boost and taps: a tap raises the traffic speed and bursts the meter, the speed drains back to rest,
// and the 60-second boost holds it at full. The game hands it its state, the meter's widgets and a host.
#include <glm/glm.hpp>
#include <string>

#include "boost/BoostHost.h"
#include "boost/BoostState.h"
#include "boost/MeterView.h"
#include "boost/TrafficSpeed.h"

namespace rc {
class Component;
}

class Boost : public TrafficSpeed {
public:
  Boost(rc::Component& owner, BoostState& state, MeterView& view, BoostHost& host);

  // The template of the meter's burst.
  std::string ShkalaAnimPrefab;

  // The traffic speed and the top of the meter, read once per frame by every car and passenger.
  TrafficPace trafficPace() const override;
  // Seconds left of the running max-speed boost, for the button's count-down.
  float boostSecondsLeft() const override;

  // One tap on the map: raises the speed, bursts the meter and shows a tap marker; ignored during a boost.
  void SpeedUp();
  // Shows the least recently used tap marker at pos: screen pixels, or canvas units when tutor is set.
  void Tap(glm::vec2 pos, bool tutor);
  // Starts a boost of that many seconds at full speed, or adds them to the one running.
  void BoostSpeed(float seconds);
  // Per frame: the speed drain, then the boost's countdown.
  void frame(float dt);
  // Meter refresh: the bar's fill is the speed and the label shows the multiplier.
  void UpdateShkala();
  // Writes the boost limit on the label beside the meter.
  void UpdateBoostLimit();
  // The meter and the boost-limit label after a level of the boost-limit upgrade.
  void RefreshBoostLabels();
  // The meter at rest, as a scene starts.
  void ShowResting();

private:
  // Drains the speed toward rest and sets the car trails' lifetime.
  void SpeedAnim(float dt);
  // Counts the boost down; when it runs out the speed starts draining.
  void BoostSpeedAnim(float dt);

  rc::Component& owner_;
  BoostState& state_;
  MeterView& view_;
  BoostHost& host_;
};
