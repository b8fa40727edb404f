#include "city/CityObjects.h"

#include <fmt/format.h>

#include "city/Bucks.h"
#include "city/Car.h"
#include "city/CarBodies.h"
#include "city/CityArt.h"
#include "city/Human.h"
#include "city/LaneKeeper.h"
#include "city/LevelController.h"
#include "city/NewCarMarker.h"
#include "platform/render/RenderComponents.h"

namespace {

rc::Object& marker(rc::Scene& scene, rc::Object& parent, const std::string& name, glm::vec3 at) {
  rc::Object& o = scene.spawn(name, &parent.transform);
  o.transform.setPosition(at);
  return o;
}

rc::Object& group(rc::Scene& scene, rc::Object& parent, const std::string& name) {
  return scene.spawn(name, &parent.transform);
}

rc::Trail& addTrail(rc::Scene& scene, rc::Object& car, const char* name, float width, glm::vec4 color) {
  rc::Object& o = scene.spawn(name, &car.transform);
  // Behind the rear bumper, just above the road.
  o.transform.localPosition = {0.0f, 0.08f, -0.45f};
  auto& trail = o.add<rc::Trail>();
  trail.width = width;
  trail.color = color;
  return trail;
}

// The mark of a car just bought: a glowing ring on the ground and an arrow pointing down at the car.
void buildNewCarMarker(rc::Scene& scene, rc::Object& car) {
  rc::Object& marker = scene.spawn("NewCarMarker", &car.transform);
  marker.add<NewCarMarker>();
  rc::Object& ring = scene.spawn("Ring", &marker.transform);
  auto& disc = ring.add<rc::MeshRenderer>();
  disc.shape = rc::MeshRenderer::Shape::Cylinder;
  disc.size = {1.8f, 0.02f, 1.8f};
  disc.offset = {0.0f, 0.03f, 0.0f};
  disc.color = {1.0f, 0.84f, 0.2f, 0.55f};
  rc::Object& arrow = scene.spawn("Arrow", &marker.transform);
  auto& head = arrow.add<rc::MeshRenderer>();
  head.shape = rc::MeshRenderer::Shape::Cone;
  head.size = {0.5f, 0.5f, 0.5f};
  head.color = {1.0f, 0.75f, 0.1f, 1.0f};
  // Point first: the cone rises along y, so it is turned over.
  arrow.transform.setLocalEuler({180.0f, 0.0f, 0.0f});
  rc::Object& shaft = scene.spawn("Shaft", &arrow.transform);
  auto& stem = shaft.add<rc::MeshRenderer>();
  stem.shape = rc::MeshRenderer::Shape::Box;
  stem.size = {0.18f, 0.45f, 0.18f};
  stem.offset = {0.0f, -0.45f, 0.0f};
  stem.color = {1.0f, 0.75f, 0.1f, 1.0f};
}

}  // namespace

LevelController& buildLevelMarkers(rc::Scene& scene, const LevelFile& file) {
  rc::Object& root = scene.spawn(fmt::format("Level[{}]", file.level));
  auto& lc = root.add<LevelController>();
  lc.level = file.level;

  rc::Object& checkPoints = group(scene, root, "CheckPoints");
  for (size_t i = 0; i < file.checkpoints.size(); ++i)
    marker(scene, checkPoints, fmt::format("CheckPoint[{}]", i + 1), file.checkpoints[i]);

  rc::Object& parkingPos = group(scene, root, "ParkingPos");
  rc::Object& humanPos = group(scene, root, "HumanPos");
  rc::Object& humanCarPos = group(scene, root, "HumanCarPos");
  for (size_t s = 0; s < file.spots.size(); ++s) {
    const LevelSpot& spot = file.spots[s];
    const std::string name = fmt::format("Spot[{}]", s);
    rc::Object& parking = group(scene, parkingPos, name);
    rc::Object& points = group(scene, parking, "Parking");
    rc::Object& approaches = group(scene, parking, "Approach");
    for (size_t k = 0; k < spot.parking.size(); ++k) marker(scene, points, fmt::format("Car[{}]", k), spot.parking[k]);
    for (size_t k = 0; k < spot.approach.size(); ++k)
      marker(scene, approaches, fmt::format("Car[{}]", k), spot.approach[k]);

    rc::Object& paths = group(scene, humanPos, name);
    for (size_t p = 0; p < spot.paths.size(); ++p) {
      rc::Object& path = group(scene, paths, fmt::format("Path[{}]", p));
      for (size_t i = 0; i < spot.paths[p].size(); ++i)
        marker(scene, path, fmt::format("Point[{}]", i), spot.paths[p][i]);
    }

    rc::Object& doors = group(scene, humanCarPos, name);
    for (size_t k = 0; k < spot.doors.size(); ++k) marker(scene, doors, fmt::format("Car[{}]", k), spot.doors[k]);
  }
  lc.CheckPoints = &checkPoints;
  lc.ParkingPos = &parkingPos;
  lc.HumanPos = &humanPos;
  lc.HumanCarPos = &humanCarPos;
  return lc;
}

Car& buildCar(rc::Scene& scene, CityHost& gc, int num, int parkNum, glm::vec3 at, glm::vec3 toward) {
  rc::Object& root = scene.spawn(fmt::format("Car[{}]", num));
  root.transform.setPosition(at);
  root.transform.lookAt(toward);
  root.transform.localScale = glm::vec3(1.4f);
  auto& car = root.add<Car>();
  car.num = num;
  car.gc = &gc;
  car.parkNum = parkNum;
  // After the car, so the body follows the position of the same frame.
  root.add<LaneKeeper>();

  rc::Object& body = scene.spawn("Body", &root.transform);
  // The first car is always drawn; until it is bought it waits under the street.
  const bool firstCar = num == 0;
  if (firstCar) body.transform.localPosition = {0.0f, -2.0f, 0.0f};
  buildCarBody(scene, body, num, firstCar);

  rc::Trail& trail = addTrail(scene, root, "Trail", 0.25f, {1.0f, 1.0f, 1.0f, 0.5f});
  trail.enabled = false;
  car.speedTrail = &addTrail(scene, root, "SpeedTrail", 0.12f, {1.0f, 0.95f, 0.6f, 0.8f});
  if (!firstCar) {
    root.child(1).setActive(false);
    root.child(2).setActive(false);
  }
  buildNewCarMarker(scene, root);
  return car;
}

rc::Object& buildHuman(rc::Scene& scene, rc::Transform* parent) {
  rc::Object& root = scene.spawn("Human", parent);
  root.add<Human>();
  scene.spawn("Pivot", &root.transform);
  rc::Object& body = scene.spawn("Body", &root.transform);
  auto& figure = body.add<rc::FigureRenderer>();
  figure.height = 0.8f;
  body.add<rc::Animator>().play(idleState);
  rc::Object& shadow = scene.spawn("Shadow", &body.transform);
  auto& disc = shadow.add<rc::MeshRenderer>();
  disc.shape = rc::MeshRenderer::Shape::Cylinder;
  disc.size = {0.45f, 0.01f, 0.45f};
  disc.offset = {0.0f, 0.01f, 0.0f};
  disc.color = {0.0f, 0.0f, 0.0f, 0.3f};
  // Hidden until the passenger knows where it stands.
  body.setActive(false);
  return root;
}

rc::Object& buildCarBucks(rc::Scene& scene, rc::Transform* parent) {
  rc::Object& root = scene.spawn("CarBucks", parent);
  root.add<Bucks>();
  // Seen from afar the label keeps a readable size instead of shrinking with the city.
  root.add<rc::BillboardFloor>().minUnitShare = payoutLabelUnitShare;
  rc::Object& icon = scene.spawn("Icon", &root.transform);
  icon.transform.localPosition = {-0.45f, 0.0f, 0.0f};
  auto& sprite = icon.add<rc::SpriteRenderer>();
  sprite.sprite = "coin";
  sprite.size = 0.6f;
  rc::Object& label = scene.spawn("Text", &root.transform);
  label.transform.localPosition = {-0.08f, 0.0f, 0.0f};
  auto& text = label.add<rc::TextMesh>();
  // The payout writes "+" and the amount over this; the second label of a fast car keeps it: the speed bonus.
  text.text = speedBonusText;
  text.size = 0.6f;
  text.color = {0.023529412f, 0.32156864f, 0.41960785f, 1.0f};
  // A light rim keeps the dark text readable on asphalt as on lawns.
  text.outline = {1.0f, 1.0f, 1.0f, 0.95f};
  text.alignLeft = true;
  return root;
}
