#include "rewards/BonusController.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "rewards/PickupPlace.h"
#include "rewards/PickupTimer.h"
#include "sound/SoundCues.h"

namespace {

constexpr float rayLength = 500.0f;
// Heights above the ground at which the two pickups hover.
constexpr float moneyHeight = 1.0f;
constexpr float gemHeight = 1.61f;
// The part of the phone's framing where the city shows, in viewport units: above the shop, below the top bar and
// between the buttons down the sides.
constexpr glm::vec2 cityRoomMin{0.12f, 0.45f};
constexpr glm::vec2 cityRoomMax{0.82f, 0.85f};
// A pickup stands this share of the window's height inside its edges, so it shows whole.
constexpr float pickupMargin = 0.05f;

}  // namespace

void BonusController::onStart() {
  gc = get<BonusHost>();
  cam = get<rc::Camera>();
}

void BonusController::onFrame(float dt) {
  if (rules::pickupDue(time, dt, isActive)) Drop();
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
    if (!ground_ || ground_->stale()) ground_.emplace(scene());
    const float height = bucksesNow ? moneyHeight : gemHeight;
    const auto seen = [&](glm::vec2 at) { return inSight({at.x, height, at.y}); };
    std::optional<glm::vec3> spot = clearOfBuildings(scene(), *ground_, hit.point, seen);
    // All hidden near the point, as under the cloud of a locked level: the open city elsewhere in the window.
    if (!spot) spot = openInView(*ground_, *cam, screen, pos, cityRoomMin, cityRoomMax, seen);
    // No open city shows at all: nothing drops, and the next attempt comes as after a miss.
    if (!spot) return;
    const glm::vec3 ground = *spot;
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

bool BonusController::inSight(glm::vec3 standing) const {
  const glm::ivec2 screen = app().screenSize;
  const glm::vec3 pixel = cam->worldToScreenPoint(standing, screen);
  if (pixel.z <= cam->nearPlane) return false;
  // Whole inside the window...
  const float margin = pickupMargin * static_cast<float>(screen.y);
  if (pixel.x < margin || pixel.y < margin || pixel.x > static_cast<float>(screen.x) - margin ||
      pixel.y > static_cast<float>(screen.y) - margin)
    return false;
  // ...in the city's part of the phone's framing, between the shop and the top bar and clear of the side buttons...
  const glm::vec2 lo = cam->viewportToScreenPoint({0.0f, 0.0f}, screen);
  const glm::vec2 hi = cam->viewportToScreenPoint({1.0f, 1.0f}, screen);
  const glm::vec2 viewport = (glm::vec2(pixel) - lo) / glm::max(hi - lo, glm::vec2(1.0f));
  if (glm::any(glm::lessThan(viewport, cityRoomMin)) || glm::any(glm::greaterThan(viewport, cityRoomMax))) return false;
  // ...and no cloud of a locked level in front of it or over it.
  return !ground_->cloudBetween(cam->transform().position(), standing);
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
