/*
 * Drives one car along a route of points and reports its payouts and finished trips to the game.
 * Go stores the route and starts a routine that bounces the car, waits, and then sets the first
 * leg going. From there onFrame calls DriveStep until the leg's length is used up, and NextSegment
 * to turn to the next leg or end the trip. Progress is counted in units of six world units, for
 * the legs and the payout timer alike.
 */
#include "city/Car.h"

#include <algorithm>

#include "city/CityHost.h"
#include "city/Traffic.h"

namespace {

// A car's body lies on child 0; its two trails on children 1 and 2.
constexpr size_t bodyChild = 0;
constexpr size_t trailChild = 1;
constexpr size_t speedTrailChild = 2;

}  // namespace

void Car::onStart() {
  if (!init) Setup();
}

void Car::Setup() {
  init = true;
  rc::Object& self = object();
  if (self.childCount() > trailChild) tr = self.child(trailChild).get<rc::Trail>();
  if (self.childCount() > speedTrailChild)
    if (auto* speedTrail = self.child(speedTrailChild).get<rc::Trail>()) speedTrail->time = 0.0f;
}

void Car::Open() {
  // Open may come before onStart; the init flag keeps the lookup from running twice.
  if (!init) Setup();
  opened = true;
  rc::Object& body = object().child(bodyChild);
  // Car 0 only has its body placed; the renderers and trails below are left as they are.
  if (num == 0) {
    body.transform.localPosition = glm::vec3(0.0f, 0.222f, 0.0f);
    return;
  }
  // The renderers of a body sit two levels down: body > frame > model and the model's parts.
  rc::Object& model = body.child(0).child(0);
  if (auto* mesh = model.get<rc::MeshRenderer>()) mesh->enabled = true;
  for (size_t i = 0; i < model.childCount(); ++i)
    if (auto* mesh = model.child(i).get<rc::MeshRenderer>()) mesh->enabled = true;
  object().child(trailChild).setActive(true);
  object().child(speedTrailChild).setActive(true);
}

void Car::Go(std::vector<glm::vec3> newRoute, int newParkNum) {
  parkNum = newParkNum;
  route = std::move(newRoute);
  // Built from the member, because newRoute has just been moved from.
  lane = LanePath(route);
  startRoutine(goWait());
}

rc::Routine Car::goWait() {
  Bounce();
  co_await rc::seconds(0.3f);
  if (tr) tr->enabled = true;
  goAnimInt = 0;
  goAnimFloat = 0.0f;
  goAnimBool = true;
  Traffic::TripStarted(*this);
  // The route needs at least two points here. A first leg of 12 world units counts as 2 units of
  // progress.
  goAnimFloat1 = glm::distance(route[0], route[1]) / 6.0f;
  transform().lookAt(route[1]);
}

void Car::Bounce() {
  bounceAnimBool = true;
  bounceAnimFloat = 0.0f;
}

void Car::onFrame(float dt) {
  // Runs before the driving check so that the bounce also plays while goWait is still waiting.
  BounceAnim(dt);
  if (!goAnimBool) return;
  if (goAnimFloat < goAnimFloat1)
    DriveStep(dt);
  else
    NextSegment();
}

float Car::Progress(float dt) const { return gc->carProgress(num, dt); }

float Car::distanceDriven() const {
  const int count = static_cast<int>(route.size());
  // After the last leg goAnimInt is the last point's index, so the sum is that point's start
  // alone.
  float along = lane.startOf(std::min(goAnimInt, count - 1));
  if (goAnimInt + 1 < count && goAnimFloat1 > 0.0f)
    along += std::clamp(goAnimFloat / goAnimFloat1, 0.0f, 1.0f) * lane.legLength(goAnimInt);
  return along;
}

void Car::DriveStep(float dt) {
  addTime = Progress(dt);
  driveTime += dt;
  time += addTime;
  if (time >= 1.0f) {
    // Starts again from 0, so a frame brings at most one payout.
    time = 0.0f;
    ++payouts;
    gc->GetCarMoney(num);
  }
  // Only the movement waits for the road ahead; the payout timer has already run on the full pace.
  goAnimFloat += traffic ? traffic->Allow(*this, addTime, dt) : addTime;
  const glm::vec3 from = route[goAnimInt];
  const glm::vec3 to = route[goAnimInt + 1];
  // The clamp keeps a step that overshoots the leg on its end point until NextSegment takes over.
  const float t = goAnimFloat1 > 0.0f ? std::clamp(goAnimFloat / goAnimFloat1, 0.0f, 1.0f) : 1.0f;
  transform().setPosition(from + (to - from) * t);
}

void Car::NextSegment() {
  ++goAnimInt;
  // With three points, index 1 still has a leg ahead, and index 2 ends the trip.
  if (goAnimInt + 1 < static_cast<int>(route.size())) {
    goAnimFloat = 0.0f;
    goAnimFloat1 = glm::distance(route[goAnimInt], route[goAnimInt + 1]) / 6.0f;
    transform().lookAt(route[goAnimInt + 1]);
    return;
  }
  goAnimBool = false;
  ++trips;
  gc->tripEnded(num);
  if (tr) {
    tr->clear();
    tr->enabled = false;
  }
}

void Car::BounceAnim(float dt) {
  if (!bounceAnimBool) return;
  bounceAnimFloat += dt;
  const float t = bounceAnimFloat;
  // Squash and stretch around the rest scale of 1.4: at 0.1 s the car is 1.6 wide and 1.0 high, at
  // 0.2 s 1.3 wide and 1.5 high.
  if (t < 0.1f) {
    x = 1.4f + 0.2f * (t / 0.1f);
    y = 1.4f - 0.4f * (t / 0.1f);
  } else if (t < 0.2f) {
    const float v = t - 0.1f;
    x = 1.6f - 0.3f * (v / 0.1f);
    y = 1.0f + 0.5f * (v / 0.1f);
  } else if (t < 0.3f) {
    const float v = t - 0.2f;
    x = 1.3f + 0.1f * (v / 0.1f);
    y = 1.5f - 0.1f * (v / 0.1f);
  } else {
    // Sets the rest scale exactly, since the last frame may have stopped short of it.
    x = 1.4f;
    y = 1.4f;
    bounceAnimFloat = 0.0f;
    bounceAnimBool = false;
  }
  transform().localScale = glm::vec3(x, y, x);
}
