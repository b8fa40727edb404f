#pragma once
// When the next pickup drops: every 20 seconds of play while none is waiting on the map.

namespace rules {

inline constexpr float pickupDropInterval = 20.0f;

// Adds dt to waited unless a pickup is still on the map; true (and waited starts over) when a drop is due.
bool pickupDue(float& waited, float dt, bool pickupOnMap);

}  // namespace rules
