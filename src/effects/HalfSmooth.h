#pragma once
// The ease-out shared by the money burst and the camera rig.

// The second half of a smoothstep stretched over val 0..1: leaves val1 fast, lands on val2 at rest; clamps outside.
float HalfSmooth(float val1, float val2, float val);
