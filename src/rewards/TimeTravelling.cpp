/*
 * Spins the clock hands through three seconds of accumulated frame time, then puts them back and
 * asks the game to pay. Animate arms the spin, and onFrame does nothing until then.
 */
#include "rewards/TimeTravelling.h"

#include "platform/core/Transform.h"

namespace {

constexpr float spinSeconds = 3.0f;

void turn(rc::Transform* hand, float zDegrees) {
  if (hand) hand->setLocalEuler({0.0f, 0.0f, zDegrees});
}

}  // namespace

void TimeTravelling::SetHands(float z0, float z1, float z2) {
  turn(stick0, z0);
  turn(stick1, z1);
  turn(stick2, z2);
}

void TimeTravelling::Animate() {
  SetHands(0.0f, -90.0f, -90.0f);
  animBool = true;
  // A call during a spin restarts the count, so the payout comes three seconds after the latest
  // call.
  animFloat = 0.0f;
}

void TimeTravelling::onFrame(float dt) {
  if (!animBool) return;
  animFloat += dt;
  if (animFloat < spinSeconds) {
    // Half a turn forward, three turns back and a quarter turn back over the three seconds.
    SetHands(animFloat * 180.0f / spinSeconds, animFloat * -1080.0f / spinSeconds - 90.0f,
             animFloat * -90.0f / spinSeconds - 90.0f);
    return;
  }
  SetHands(0.0f, -90.0f, -90.0f);
  if (gc) gc->OpenTimeTravelEarned();
  animBool = false;
  animFloat = 0.0f;
}
