#pragma once
// Keyframed clips of an object's local pose, and the component that plays one clip at a time.
#include <glm/glm.hpp>
#include <string>
#include <vector>
#include "platform/core/Component.h"

namespace rc {

// One pose of a clip: local position offset, Euler angles in degrees and scale, at a time in seconds.
struct ClipKey {
  float time = 0.0f;
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};
  glm::vec3 scale{1.0f};
};

// A named motion: keys in time order, held at the ends, or repeated when it loops.
struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<ClipKey> keys;

  float length() const { return keys.empty() ? 0.0f : keys.back().time; }
  // The pose at t seconds, blended linearly between the keys around it.
  ClipKey sample(float t) const;
};

// Plays the clip it was given on its own object's local pose, once per frame.
class ClipPlayer : public Component {
public:
  // The clip to play next; nothing moves until play().
  void setClip(const AnimationClip& clip) { clip_ = clip; }
  void play();
  void stop() { playing_ = false; }
  const AnimationClip& clip() const { return clip_; }
  bool playing() const { return playing_; }
  float clipTime() const { return time_; }

  void onFrame(float dt) override;

private:
  void apply();

  AnimationClip clip_;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace rc
