#pragma once
// The tapped-up speed's rule: each tap adds a share of the meter, up to a little past full, and the speed drains
// back to rest. Plain numbers over the speed, so it is tested without a scene.

namespace rules {

// What one tap adds to the speed (0..1 fills the meter).
inline constexpr float tapGain = 0.24f;
// Taps lift the speed this far past a full meter, so a burst of taps holds the top for a moment.
inline constexpr float tapCap = 1.1f;
// How much of the speed drains away each second once the player stops tapping.
inline constexpr float tapDrainPerSecond = 0.4f;

// The speed after one tap.
float speedAfterTap(float speed);
// The speed after dt seconds of draining; never below rest.
float speedAfterDrain(float speed, float dt);

}  // namespace rules
