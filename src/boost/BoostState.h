#pragma once
// The boost's state without widgets: the tapped-up speed, its drain and the 60-second boost. The game's state
// holds it as a base, so its fields read as gc.NAME in scripts and the dump.

struct BoostState {
  // The traffic speed from taps and the boost: 0 at rest.
  float speed = 1.0f;
  // The 60-second boost runs.
  bool boostSpeedAnimBool = false;
  // Seconds of boost left.
  float boostSpeedAnimFloat = 0.0f;
  // The boost's length as last started or extended, for its bars.
  float boostSpeedAnimFloat1 = 60.0f;
  // The speed drains toward rest.
  bool speedAnimBool = false;
};
