#include "rewards/BonusController.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "rewards/PickupPlace.h"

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
  ray = cam->viewportPointToRay(pos, app().screenSize);
  BonusLessons* lessons = gc ? gc->bonusLessons() : nullptr;
  if (lessons && lessons->state == 3) {
    lessons->booster = true;
    lessons->boosterPos = {x * 450.0f, y * 800.0f};
  }
  hits = rc::raycastAll(scene(), ray, rayLength);
  for (const rc::RayHit& hit : hits) {
    if (hit.tag != "map") continue;
    // Never inside a building: a drop on a building's lot moves to the nearest open ground.
    const glm::vec3 ground = clearOfBuildings(scene(), hit.point);
    if (ground != hit.point && lessons && lessons->state == 3) {
      // The lesson's finger follows the pickup to where it lands.
      const glm::vec2 screen(app().screenSize);
      lessons->boosterPos = glm::vec2(cam->worldToScreenPoint(ground, app().screenSize)) / screen * glm::vec2(450.0f, 800.0f);
    }
    rc::Object& pickup = scene().instantiate(bucksesNow ? BucksPrefab : GemPrefab);
    pickup.transform.localPosition = {ground.x, bucksesNow ? moneyHeight : gemHeight, ground.z};
    isActive = true;
    bucksesNow = !bucksesNow;
    return;
  }
}

void BonusController::Get(bool isMoney, bool get) {
  if (get && gc) {
    if (isMoney)
      gc->openBonusMoney();
    else
      gc->openBonusGem();
  }
  isActive = false;
  BonusLessons* lessons = gc ? gc->bonusLessons() : nullptr;
  if (gc && gc->tutorialRunning() && lessons && lessons->waitingBooster) lessons->NextState();
}
