#pragma once
// Two presses on one target followed as a pinch: how far apart the fingers are against their distance when the
// second touched down, and the point between them. It counts only once that distance has changed by a threshold,
// so two thumbs tapping together stay two taps.
#include <glm/glm.hpp>

namespace rc {

class PinchGesture {
public:
  // Follows two presses from where they are now.
  void begin(int first, glm::vec2 firstAt, int second, glm::vec2 secondAt, float threshold);
  void end() { active_ = false; }
  bool active() const { return active_; }
  bool has(int id) const { return active_ && (id == ids_[0] || id == ids_[1]); }
  // The other press of the pair.
  int other(int id) const { return id == ids_[0] ? ids_[1] : ids_[0]; }
  // One of the pair moved; true once the pinch counts (and from then on).
  bool move(int id, glm::vec2 at);
  bool counting() const { return counting_; }
  // The fingers' distance now over their distance at the start, and the point between them.
  float spread() const;
  glm::vec2 centre() const { return (at_[0] + at_[1]) * 0.5f; }

private:
  bool active_ = false;
  bool counting_ = false;
  int ids_[2] = {0, 0};
  glm::vec2 at_[2] = {glm::vec2(0.0f), glm::vec2(0.0f)};
  float startDistance_ = 1.0f;
  float threshold_ = 0.0f;
};

}  // namespace rc
