/*
 * Walks one passenger along a list of points, either to a parked car, whose trip then starts, or
 * away from the car's door. Start-up waits for the level, builds the route and calls Go, for type
 * 0 after a pause; onFrame then moves segment by segment until Leave removes the passenger. Go
 * needs the route from RecalculatePath.
 */
#include "city/Human.h"

#include <algorithm>

#include "city/Car.h"
#include "city/CarTable.h"
#include "city/CityArt.h"
#include "city/CityHost.h"
#include "city/LevelController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace {

// A passenger's child 1 is its body; showing the passenger means activating it.
constexpr size_t bodyChild = 1;

}  // namespace

void Human::onStart() {
  animator = object().getInChildren<rc::Animator>();
  if (isFistHuman) {
    type = 0;
    carNum = 0;
    level = 0;
    permanent = true;
    if (gc) PickMaterial(*gc, object());
  }
  startRoutine(waitLevelInit());
}

void Human::PickMaterial(const CityHost& gc, rc::Object& human) {
  const std::vector<glm::vec4>& colours = gc.passengerColours();
  if (colours.empty() || human.childCount() <= bodyChild) return;
  auto* figure = human.child(bodyChild).get<rc::FigureRenderer>();
  if (!figure) return;
  const int pick = human.scene().app().random->range(0, static_cast<int>(colours.size()));
  figure->bodyColor = colours[pick];
}

// Both gc and the level must exist by now, since they are dereferenced at once. The route tables
// are read only after the level's init is set.
rc::Routine Human::waitLevelInit() {
  while (!gc->cityLevel(level)->init) co_await rc::nextFrame();
  RecalculatePath();
  if (type == 0)
    startRoutine(wait());
  else
    Go();
}

void Human::RecalculatePath() {
  if (rc::Object* camera = scene().mainCamera())
    if (auto* main = camera->get<CityHost>()) gc = main;
  route.clear();
  const Car& car = *gc->cityCar(carNum);
  const int spot = car.parkNum;
  const int k = carNumInLevel(carNum);
  const LevelController& lc = *gc->cityLevel(level);
  const auto& paths = lc.HP[spot];
  const auto& path = paths[app().random->range(0, static_cast<int>(paths.size()))];
  const glm::vec3 door = lc.HCP[spot][k];
  if (type == 0) {
    route = path;
    route.push_back(door);
  } else {
    // The reverse of the way in: with path A, B, C and door D, type 0 gets A, B, C, D and the
    // others D, C, B, A.
    route.push_back(door);
    route.insert(route.end(), path.rbegin(), path.rend());
  }
  transform().setPosition(path[0]);
  SetBodyShown(true);
}

rc::Routine Human::wait() {
  SetBodyShown(false);
  while (isFistHuman) co_await rc::nextFrame();
  if (!permanent) co_await rc::seconds(app().random->range(3.0f, 6.0f));
  SetBodyShown(true);
  if (!permanent) co_await rc::seconds(app().random->range(0.5f, 1.0f));
  Go();
}

void Human::Go() {
  goAnimInt = 0;
  goAnimFloat = 0.0f;
  goAnimBool = true;
  // Progress counts half the world distance: a segment 4 units long takes 2, so progress 1 is
  // halfway.
  goAnimFloat1 = glm::distance(route[0], route[1]) * 0.5f;
  transform().lookAt(route[1]);
  if (animator) animator->play(walkState);
}

float Human::Step(float dt) const { return gc->walkStep(dt, run); }

void Human::onFrame(float dt) {
  if (!goAnimBool || gone) return;
  // A zero-length segment fails this test at once, so the division below never meets a zero.
  if (goAnimFloat < goAnimFloat1) {
    goAnimFloat += Step(dt);
    const glm::vec3 from = route[goAnimInt];
    const glm::vec3 to = route[goAnimInt + 1];
    transform().setPosition(from + (to - from) * std::clamp(goAnimFloat / goAnimFloat1, 0.0f, 1.0f));
    transform().lookAt(to);
  } else {
    ++goAnimInt;
    const int count = static_cast<int>(route.size());
    if (goAnimInt + 1 < count) {
      // Only the last stretch, to the door, is run: with four points that is index 2, as 2 + 2 ==
      // 4.
      if (goAnimInt + 2 == count && type == 0) {
        if (animator) animator->play(runState);
        run = true;
      }
      goAnimFloat = 0.0f;
      goAnimFloat1 = glm::distance(route[goAnimInt], route[goAnimInt + 1]) * 0.5f;
    } else {
      goAnimBool = false;
      Leave(type == 0 && carNum >= 0);
      // Falling through to the distance check could call Leave twice and start a second trip.
      return;
    }
  }
  if (type == 0 && carNum >= 0) {
    const glm::vec3 carAt = gc->cityCar(carNum)->transform().position();
    // Coming within 1 unit of the car is enough, so the trip can start before the door is reached.
    if (glm::distance(transform().position(), carAt) < 1.0f) Leave(true);
  }
}

void Human::Leave(bool startTrip) {
  gone = true;
  if (startTrip) gc->SetCarPath(carNum);
  scene().destroy(object());
}

void Human::SetBodyShown(bool shown) {
  if (object().childCount() > bodyChild) object().child(bodyChild).setActive(shown);
}
