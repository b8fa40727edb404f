#pragma once
// The city's sound: the traffic hum that follows the zoom, the music, and the payout clinks, which are kept to a
// few a second however many cars pay, and quieter the farther out the camera is.
#include "platform/core/Component.h"
#include "platform/services/Audio.h"
#include "sound/SoundHost.h"

class CitySound : public rc::Component {
public:
  // At most this many clinks a second in all.
  static constexpr float clinksPerSecond = 6.0f;
  // The music's own level: calm, under everything else.
  static constexpr float musicVolume = 0.3f;

  // The game, whose camera zoom sets the hum and the clinks' level; none: heard as from nearest.
  const SoundHost* host = nullptr;

  // A car on the level on screen paid: one clink, when the budget of clinks allows it.
  void Clink();

  void onStart() override;
  void onFrame(float dt) override;
  void onDestroy() override;

  // The hum's level at a zoom (0 nearest, 1 farthest).
  static float ambienceAt(float zoom);
  // A clink's level at a zoom.
  static float clinkAt(float zoom);

private:
  float zoom() const;

  rc::LoopId ambience_ = -1;
  // Clinks that may still sound; refilled at clinksPerSecond up to one.
  float clinkBudget_ = 1.0f;
  // Which of the clinks' few pitches comes next, so a row of them does not sound as one.
  int clinkStep_ = 0;
};
