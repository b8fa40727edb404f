#pragma once
// What the renderer draws in the world. Game code sets these; only the renderer reads them to draw.
#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>
#include "platform/core/Component.h"

namespace rc {

// A flat-coloured solid shape in the object's space (unit size, scaled by the transform).
// Round shapes stand along y; a wedge rises from -z to the top at +z; a quad lies flat in xz, seen from both sides,
// and a triangle is the half of that quad with its right angle at -x, -z.
class MeshRenderer : public Component {
public:
  enum class Shape { Box, Cylinder, Sphere, Cone, Wedge, Quad, Triangle };
  Shape shape = Shape::Box;
  glm::vec4 color{1.0f};
  // Offset and size of the shape inside the object's space.
  glm::vec3 offset{0.0f};
  glm::vec3 size{1.0f};

  // A slow wander of the drawn shape about its place, on a loop of its own by the scene's time. Only the drawing
  // moves: the object's transform stays put, so many drifting shapes cost no frame work.
  struct Drift {
    // How far the shape strays, in world units; 0 keeps it still.
    float reach = 0.0f;
    // Seconds of one round of its loop.
    float loop = 1.0f;
    // Where on its loop it stands at time 0, in radians, so neighbours do not move in step.
    float phase = 0.0f;
  };
  Drift drift;

  // Windows, doors and roof parts the renderer paints on a box's faces when the graphics are detailed; the faces
  // stay plain by default. Farther away the detail fades to the plain colour.
  struct Facade {
    // Windows: a house's few windows with a door; Glass: a tower's curtain wall; Roof: only the roof's parts;
    // Cloud: an unturned sphere shaded smooth as a puff of cloud, its rim thinning out when detailed.
    enum class Kind { None, Windows, Glass, Roof, Cloud };
    Kind kind = Kind::None;
    // Width of one window bay and height of one floor, in world units.
    float bay = 1.0f;
    float floor = 1.0f;
  };
  Facade facade;
};

// Text standing in the world, facing the camera.
class TextMesh : public Component {
public:
  std::string text;
  glm::vec4 color{1.0f};
  float size = 1.0f;
  // A rim around the glyphs so the text reads on any ground; alpha 0 draws none. Fades with the text's alpha.
  glm::vec4 outline{0.0f};
  // The text starts at the object's point instead of centring on it, so it grows away from an icon beside it.
  bool alignLeft = false;
};

// A flat sprite in the world, facing the camera.
class SpriteRenderer : public Component {
public:
  std::string sprite;
  glm::vec4 color{1.0f};
  float size = 1.0f;
};

// Keeps the billboards of its object and of the children readable from afar: once a world unit would cover
// less than this share of the window's height, they stop shrinking and spread out around the object instead.
class BillboardFloor : public Component {
public:
  float minUnitShare = 0.0f;
};

// A fading ribbon behind a moving object; it records the object's world positions.
class Trail : public Component {
public:
  // Seconds a point stays visible; 0 draws nothing.
  float time = 0.5f;
  float width = 0.3f;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 0.6f};
  bool emitting = true;

  struct Point {
    glm::vec3 position;
    // The trail's own clock when the point was laid, so a frame need not age every point.
    double born;
  };
  void clear() { points_.clear(); }
  const std::deque<Point>& points() const { return points_; }
  // Seconds since the point was laid.
  float ageOf(const Point& p) const { return static_cast<float>(clock_ - p.born); }
  void onFrame(float dt) override;

private:
  std::deque<Point> points_;
  double clock_ = 0.0;
};

// Plays named states of a body animation (the renderer poses the figure by state and time).
class Animator : public Component {
public:
  void play(const std::string& state);
  const std::string& state() const { return state_; }
  float stateTime() const { return time_; }
  float speed = 1.0f;
  void onFrame(float dt) override { time_ += dt * speed; }

private:
  std::string state_;
  float time_ = 0.0f;
};

// A walking figure drawn from its animator's state, in the colours of its material.
class FigureRenderer : public Component {
public:
  glm::vec4 bodyColor{0.9f, 0.4f, 0.3f, 1.0f};
  glm::vec4 legColor{0.2f, 0.25f, 0.4f, 1.0f};
  glm::vec4 skinColor{0.95f, 0.8f, 0.65f, 1.0f};
  float height = 1.0f;
};

}  // namespace rc
