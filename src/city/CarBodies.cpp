/*
 * Assembles a car's model from boxes and cylinders, measured from the car's table row.
 * buildCarBody makes the chassis through root, adds the parts of its kind, then the wheels and
 * lights that all kinds share. Parts other than the chassis hang under the model, so their
 * positions count from the chassis centre and not from the ground. root must run before add, which
 * uses the model pointer that root sets.
 */
#include "city/CarBodies.h"
#include "city/MeshPiece.h"

#include "city/CarTable.h"
#include "platform/render/RenderComponents.h"

namespace {

using Shape = rc::MeshRenderer::Shape;

using Kind = CarBody;

// The measures of one body, in the car's own units (the car stands at scale 1.4).
struct Style {
  Kind kind;
  float length;
  float width;
  float height;
  glm::vec4 paint;
};

// num is used as the table index, so it must be a valid car number. The row gives length, width,
// height, while the shapes take width, height, length.
Style styleOf(int num) {
  const CarRow& car = carTable()[num];
  return {car.body, car.size.x, car.size.y, car.size.z, car.paint};
}

// The parts of a body as they are added: one shape per object.
class BodyMaker {
public:
  BodyMaker(rc::Scene& scene, bool visible) : scene_(scene), visible_(visible) {}

  rc::Object& root(rc::Object& body, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    // Car::Open reaches the model as child 0 of child 0 of the body and enables only its direct
    // children, so the frame must be the body's first child and parts must not be nested deeper.
    rc::Object& frame = scene_.spawn("Frame", &body.transform);
    root_ = &part(&frame.transform, "Model", Shape::Box, at, size, color);
    return *root_;
  }
  // A part under the model, placed relative to the model's centre.
  rc::Object& add(const char* name, Shape shape, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    return part(&root_->transform, name, shape, at, size, color);
  }

private:
  rc::Object& part(rc::Transform* parent, const char* name, Shape shape, glm::vec3 at, glm::vec3 size,
                   glm::vec4 color) {
    rc::Object& o = scene_.spawn(name, parent);
    o.transform.localPosition = at;
    auto& mesh = o.add<rc::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = color;
    mesh.enabled = visible_;
    return o;
  }

  rc::Scene& scene_;
  bool visible_;
  rc::Object* root_ = nullptr;
};

const glm::vec4 glass = rgb(120, 170, 200);
const glm::vec4 tyre = rgb(30, 30, 34);
const glm::vec4 headlight = rgb(255, 248, 200);
const glm::vec4 taillight = rgb(200, 30, 30);
const glm::vec4 chrome = rgb(200, 200, 205);

glm::vec4 darker(glm::vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// wheel is the radius. The ground lies chassisY below the model's centre, so this y makes the
// tyres touch it: with radius 0.1 and height 0.24, chassisY is 0.22 and y is -0.12, level with the
// chassis's underside.
void addWheels(BodyMaker& m, const Style& s, float wheel, float chassisY) {
  // The wheel is 0.1 thick, so its outer face stands 0.01 proud of the chassis side.
  const float x = s.width / 2.0f - 0.04f;
  const float z = s.length / 2.0f - wheel - 0.05f;
  const float y = wheel - chassisY;
  // Wheels 0 and 1 are the front pair, at -x and x; 2 and 3 are the rear pair. The front is +z.
  for (int i = 0; i < 4; ++i) {
    rc::Object& w = m.add("Wheel", Shape::Cylinder, {i % 2 ? x : -x, y, i < 2 ? z : -z}, {wheel * 2, 0.1f, wheel * 2},
                          tyre);
    // Wheels roll about the car's sideways axis.
    w.transform.setLocalEuler({0.0f, 0.0f, 90.0f});
  }
}

void addLights(BodyMaker& m, const Style& s, float y) {
  const float x = s.width / 2.0f - 0.08f;
  // Lights are centred on the end faces, so half their 0.02 depth shows.
  const float front = s.length / 2.0f;
  for (float side : {-x, x}) {
    m.add("Headlight", Shape::Box, {side, y, front}, {0.1f, 0.05f, 0.02f}, headlight);
    m.add("Taillight", Shape::Box, {side, y, -front}, {0.1f, 0.05f, 0.02f}, taillight);
  }
}

}  // namespace

void buildCarBody(rc::Scene& scene, rc::Object& body, int num, bool visible) {
  const Style s = styleOf(num);
  BodyMaker m(scene, visible);
  const float wheel = s.kind == Kind::Van ? 0.11f : s.kind == Kind::Sports ? 0.09f : 0.1f;
  const float chassisY = wheel + s.height / 2.0f;
  m.root(body, {0.0f, chassisY, 0.0f}, {s.width, s.height, s.length}, s.paint);
  // The chassis's upper face, seen from the model's centre. A cabin centred at top plus half its
  // own height stands exactly on it.
  const float top = s.height / 2.0f;
  switch (s.kind) {
    case Kind::Hatchback: {
      const float cabin = s.length * 0.55f;
      m.add("Cabin", Shape::Box, {0.0f, top + 0.1f, -s.length * 0.12f}, {s.width * 0.86f, 0.2f, cabin}, glass);
      // The roof spans 0.195 to 0.225 above the chassis, sinking slightly into the 0.2 high cabin
      // so that no gap shows.
      m.add("Roof", Shape::Box, {0.0f, top + 0.21f, -s.length * 0.12f}, {s.width * 0.9f, 0.03f, cabin * 1.02f},
            s.paint);
      break;
    }
    case Kind::Saloon: {
      const float cabin = s.length * 0.48f;
      m.add("Cabin", Shape::Box, {0.0f, top + 0.09f, -0.02f}, {s.width * 0.84f, 0.18f, cabin}, glass);
      m.add("Roof", Shape::Box, {0.0f, top + 0.19f, -0.02f}, {s.width * 0.86f, 0.03f, cabin * 0.9f}, s.paint);
      m.add("Bumper", Shape::Box, {0.0f, -top + 0.03f, s.length / 2.0f}, {s.width, 0.06f, 0.04f}, chrome);
      break;
    }
    case Kind::Van: {
      const float cabin = s.length * 0.82f;
      m.add("Cabin", Shape::Box, {0.0f, top + 0.17f, -s.length * 0.07f}, {s.width, 0.34f, cabin}, darker(s.paint, 0.92f));
      // The cabin's front face is at -0.07 + 0.82 / 2 = 0.34 of the length, so changing the
      // cabin's length or offset means moving the windscreen too.
      m.add("Windscreen", Shape::Box, {0.0f, top + 0.2f, s.length * 0.34f}, {s.width * 0.9f, 0.2f, 0.02f}, glass);
      // Slightly wider than the cabin, so this one box shows as a window on both sides.
      m.add("SideWindow", Shape::Box, {0.0f, top + 0.22f, 0.0f}, {s.width * 1.01f, 0.12f, cabin * 0.5f}, glass);
      break;
    }
    case Kind::Sports: {
      const float cabin = s.length * 0.36f;
      m.add("Cabin", Shape::Box, {0.0f, top + 0.07f, -0.06f}, {s.width * 0.78f, 0.14f, cabin}, glass);
      m.add("Spoiler", Shape::Box, {0.0f, top + 0.1f, -s.length / 2.0f + 0.06f}, {s.width, 0.03f, 0.1f},
            darker(s.paint, 0.6f));
      m.add("Stripe", Shape::Box, {0.0f, top + 0.005f, s.length * 0.25f}, {0.08f, 0.01f, s.length * 0.45f},
            rgb(250, 250, 250));
      break;
    }
    case Kind::Limousine: {
      const float cabin = s.length * 0.62f;
      m.add("Cabin", Shape::Box, {0.0f, top + 0.09f, -0.04f}, {s.width * 0.86f, 0.18f, cabin}, glass);
      m.add("Roof", Shape::Box, {0.0f, top + 0.19f, -0.04f}, {s.width * 0.88f, 0.03f, cabin * 0.96f}, s.paint);
      // Wider than the glass, so it shows as a painted band on both sides.
      m.add("Pillar", Shape::Box, {0.0f, top + 0.09f, -0.04f}, {s.width * 0.88f, 0.18f, 0.05f}, s.paint);
      m.add("Grille", Shape::Box, {0.0f, 0.0f, s.length / 2.0f}, {s.width * 0.5f, 0.1f, 0.02f}, chrome);
      break;
    }
  }
  addWheels(m, s, wheel, chassisY);
  addLights(m, s, 0.02f);
}
