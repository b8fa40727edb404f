#include "rewards/BonusController.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "rewards/PickupPlace.h"
#include "sound/SoundCues.h"

namespace {

constexpr float dropInterval = 20.0f;
constexpr float rayLength = 500.0f;
// Heights above the ground at which the two pickups hover.
constexpr float moneyHeight = 1.0f;
constexpr float gemHeight = 1.61f;

}  // namespace

void BonusController::onStart() {
  gc = get<BonusHost>();
  cam = get<rc::Camera>();
}

void BonusController::onFrame(float dt) {
  if (!isActive) time += dt;
  if (time < dropInterval) return;
  time = 0.0f;
  Drop();
}

void BonusController::Drop() {
  const float x = app().random->range(0.3f, 0.7f);
  const float y = app().random->range(0.45f, 0.7f);
  pos = {x, y};
  // The camera's viewport is framed as a phone's window, so the point lies on the same spot of the city in any
  // window shape.
  const glm::ivec2 screen = app().screenSize;
  ray = cam->viewportPointToRay(pos, screen);
  BonusLessons* lessons = gc ? gc->bonusLessons() : nullptr;
  if (lessons && lessons->at(TutorialStep::pickup)) {
    lessons->booster = true;
    lessons->boosterPos = lessonUnits(cam->viewportToScreenPoint(pos, screen));
  }
  hits = rc::raycastAll(scene(), ray, rayLength);
  for (const rc::RayHit& hit : hits) {
    if (hit.tag != "map") continue;
    // Never inside a building: a drop on a building's lot moves to the nearest open ground.
    const glm::vec3 ground = clearOfBuildings(scene(), hit.point);
    if (ground != hit.point && lessons && lessons->at(TutorialStep::pickup)) {
      // The lesson's finger follows the pickup to where it lands.
      lessons->boosterPos = lessonUnits(glm::vec2(cam->worldToScreenPoint(ground, screen)));
    }
    rc::Object& pickup = scene().instantiate(bucksesNow ? BucksPrefab : GemPrefab);
    pickup.transform.localPosition = {ground.x, bucksesNow ? moneyHeight : gemHeight, ground.z};
    isActive = true;
    bucksesNow = !bucksesNow;
    playCue(app(), Cue::PickupArrives);
    return;
  }
}

glm::vec2 BonusController::lessonUnits(glm::vec2 screenPoint) {
  // The tutorial's own units are those of the interface column: pos x (450, 800) on a 9:16 phone.
  const glm::vec2 units = screenPoint * rc::Canvas::unitsPerPixel(app().screenSize);
  const rc::Canvas* canvas = scene().findComponent<rc::Canvas>();
  return canvas ? units - canvas->columnRect().min : units;
}

void BonusController::Get(bool isMoney, bool get) {
  if (get && gc) {
    playCue(app(), Cue::PickupTap);
    if (isMoney)
      gc->openBonusMoney();
    else
      gc->openBonusGem();
  }
  isActive = false;
  BonusLessons* lessons = gc ? gc->bonusLessons() : nullptr;
  if (gc && gc->tutorialRunning() && lessons && lessons->waitingBooster) lessons->NextState();
}
