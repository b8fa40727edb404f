/*
 * Counts waiting time in the caller's variable, dropping any excess at each drop.
 */
#include "rewards/PickupTimer.h"

namespace rules {

bool pickupDue(float& waited, float dt, bool pickupOnMap) {
  if (!pickupOnMap) waited += dt;
  if (waited < pickupDropInterval) return false;
  waited = 0.0f;
  return true;
}

}  // namespace rules
