#pragma once
// The traffic's pace: how far a car's payout timer and a passenger's walk get in a frame, from the shop levels
// and the tapped-up speed.

namespace rules {

// The payout timer's gain of a car at a shop level in dt seconds: a full timer is one payout. The speed (0..1
// counts) and the top of the meter raise it; a level adds a little.
float carProgress(float dt, int level, float speed, float boostLimit);
// A passenger's step in dt seconds at the walking-speed upgrade's level; a running passenger goes half as fast
// again.
float walkStep(float dt, bool run, int walkLevel, float speed, float boostLimit);

}  // namespace rules
