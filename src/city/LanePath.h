#pragma once
// The way a car's body is drawn along one trip, built once when the car takes its route: the route's lengths
// and its drawn poses sampled at short steps, so placing the body each frame is a lookup.
#include <glm/glm.hpp>
#include <vector>

// Where a car's body is drawn on the ground and the way it faces there.
struct LanePose {
  glm::vec3 position{0.0f};
  glm::vec2 heading{0.0f, 1.0f};
};

class LanePath {
public:
  // Half a lane of the two-lane streets (1.8 wide).
  static constexpr float laneOffset = 0.45f;
  // Half the stretch of route a corner is rounded over.
  static constexpr float cornerReach = 1.2f;
  // Distance from either end of a trip over which the car eases into its lane.
  static constexpr float bayEase = 2.0f;
  // Route distance between two stored poses.
  static constexpr float sampleStep = 0.1f;

  LanePath() = default;
  // Measures the route and samples its drawn poses.
  explicit LanePath(const std::vector<glm::vec3>& route);

  // No route taken yet.
  bool empty() const { return starts_.empty(); }
  // The whole route's length in world units.
  float length() const { return starts_.empty() ? 0.0f : starts_.back(); }
  // Route distance at the start of point index's leg, and that leg's length.
  float startOf(int index) const;
  float legLength(int index) const;
  // The point on the route's line at a distance along it, clamped to its ends.
  glm::vec3 pointAlong(float along) const;
  // The drawn pose worked out in full: the line rounded at corners, moved right by half a lane, on the line at
  // both ends.
  LanePose exactPose(float along) const;
  // The drawn pose from the stored samples.
  LanePose poseAt(float along) const;

private:
  std::vector<glm::vec3> points_;
  // Route distance at each point.
  std::vector<float> starts_;
  std::vector<LanePose> samples_;
};
