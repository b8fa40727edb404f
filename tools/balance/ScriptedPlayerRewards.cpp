// The scripted player's hands: taps on pickups and panel buttons through the real pointer input, the reward
// panels it takes and the rewarded ads it watches.
#include "ScriptedPlayer.h"

#include "ads/AdsPayout.h"
#include "ads/AdsReward.h"
#include "camera/Map.h"
#include "game/GameController.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollList.h"
#include "rewards/BonusBucks.h"
#include "rewards/BonusController.h"

namespace balance {

namespace {

// How long the player waits on an open panel for its video to load before taking the free offer.
constexpr double adPatienceSeconds = 5.0;
// Past the ad's own countdown, the frames the player gives the network to say the reward is earned.
constexpr double adGraceSeconds = 5.0;

bool shown(const rc::Object* object) { return object && object->activeSelf(); }

// Whether a press on this object would reach the map before any button or panel over it.
bool leadsToMap(const rc::Object* hit) {
  for (const rc::Object* o = hit; o; o = o->parent()) {
    if (o->get<Map>()) return true;
    if (o->get<rc::Button>()) return false;
  }
  return false;
}

// A pickup that has arrived and hovers: what a player sees and taps.
bool hovering(const BonusBucks& pickup) {
  if (pickup.got || !pickup.init || !pickup.anim || !pickup.bc) return false;
  const auto& hover = pickup.isMoney ? pickup.bc->BucksClips[1] : pickup.bc->GemClips[1];
  return pickup.anim->clip().name == hover.name;
}

}  // namespace

void ScriptedPlayer::idleFrame() {
  host_->runFrames(1);
  advance(options_.frameTime);
}

void ScriptedPlayer::tap(glm::vec2 pixel) {
  host_->pointerDown(pixel);
  host_->pointerUp(pixel);
  idleFrame();
}

std::optional<glm::vec2> ScriptedPlayer::reachable(const rc::Object& target) const {
  rc::Scene& scene = host_->app().scene();
  const auto* rect = target.get<rc::RectTransform>();
  const auto* canvas = scene.findComponent<rc::Canvas>();
  const auto* events = scene.findComponent<rc::EventSystem>();
  if (!rect || !canvas || !events || !target.activeInHierarchy()) return std::nullopt;
  const glm::vec2 centre = canvas->canvasToScreen(rect->canvasRect().center());
  for (const rc::Object* o = events->hitTest(centre); o; o = o->parent())
    if (o == &target) return centre;
  return std::nullopt;
}

bool ScriptedPlayer::press(const rc::Object& target) {
  std::optional<glm::vec2> at = reachable(target);
  if (!at && scrollIntoView(target)) at = reachable(target);
  if (!at) return false;
  tap(*at);
  return true;
}

bool ScriptedPlayer::scrollIntoView(const rc::Object& target) {
  const rc::ScrollList* list = nullptr;
  for (const rc::Object* o = target.parent(); o && !list; o = o->parent()) list = o->get<rc::ScrollList>();
  const auto* canvas = host_->app().scene().findComponent<rc::Canvas>();
  const auto* rect = target.get<rc::RectTransform>();
  if (!list || !canvas || !rect || !list->viewport()) return false;
  // A drag from the middle of the list's window that brings the object's centre there, in a few moves.
  const glm::vec2 middle = canvas->canvasToScreen(list->viewport()->canvasRect().center());
  const float rise = middle.y - canvas->canvasToScreen(rect->canvasRect().center()).y;
  constexpr int moves = 4;
  host_->pointerDown(middle);
  for (int i = 1; i <= moves; ++i) {
    host_->pointerMove(middle + glm::vec2(0.0f, rise * static_cast<float>(i) / moves));
    idleFrame();
  }
  host_->pointerUp(middle + glm::vec2(0.0f, rise));
  idleFrame();
  return true;
}

bool ScriptedPlayer::press(const std::string& name) {
  const rc::Object* target = host_->app().scene().find(name);
  return target && press(*target);
}

void ScriptedPlayer::collectPickups() {
  for (BonusBucks* pickup : host_->app().scene().findComponents<BonusBucks>())
    if (hovering(*pickup)) tapPickup(*pickup);
  takeBonusPanels();
}

void ScriptedPlayer::tapPickup(BonusBucks& pickup) {
  rc::Scene& scene = host_->app().scene();
  const rc::Camera* camera = scene.mainCamera() ? scene.mainCamera()->get<rc::Camera>() : nullptr;
  const auto* events = scene.findComponent<rc::EventSystem>();
  if (!camera || !events) return;
  // Aimed at the middle of the pickup's collider, where the map's ray finds it.
  glm::vec3 centre = pickup.transform().position();
  if (const auto* collider = pickup.object().get<rc::BoxCollider>()) centre += collider->center;
  const glm::ivec2 screen = host_->app().context().screenSize;
  const glm::vec3 p = camera->worldToScreenPoint(centre, screen);
  const glm::vec2 pixel{p.x, p.y};
  const bool onScreen = p.z > 0.0f && pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x < screen.x && pixel.y < screen.y;
  if (!onScreen || !leadsToMap(events->hitTest(pixel))) {
    // Counted once per pickup, however many times the player looks at it.
    if (outOfReach_.get() != &pickup) ++ledger_.pickupsOutOfReach;
    outOfReach_.reset(&pickup);
    return;
  }
  const rc::Ref<BonusBucks> held(&pickup);
  tap(pixel);
  if (held && held->got) ++ledger_.pickupsTaken;
}

void ScriptedPlayer::takeOfflineEarnings() {
  if (!shown(gc_->WelcomePanel)) return;
  const int64_t amount = gc_->welcomeMoney;
  if (options_.watchAds && watchAd("WelcomeButton1")) {
    ledger_.rewards += 2 * amount;
    ledger_.adMoney += 2 * amount;
    ++ledger_.offlineCollections;
    return;
  }
  if (!press("CloseWelcome") || shown(gc_->WelcomePanel)) return;
  ledger_.rewards += amount;
  ++ledger_.offlineCollections;
}

void ScriptedPlayer::takeBonusPanels() {
  if (shown(gc_->BonusMoneyPanel)) {
    const int64_t amount = gc_->bonusMoney;
    if (options_.watchAds && watchAd("BonusMoneyButton1")) {
      ledger_.rewards += 3 * amount;
      ledger_.adMoney += 3 * amount;
      ++ledger_.bonusMoneyTaken;
    } else if (press("BonusMoneyButton2") && !shown(gc_->BonusMoneyPanel)) {
      ledger_.rewards += amount;
      ++ledger_.bonusMoneyTaken;
    }
  }
  if (shown(gc_->BonusGemPanel)) {
    const int64_t gems = gc_->bonusGem;
    if (options_.watchAds && watchAd("BonusGemButton1")) {
      ledger_.gemsCollected += 3 * gems;
      ++ledger_.bonusGemsTaken;
    } else if (press("BonusGemButton2") && !shown(gc_->BonusGemPanel)) {
      ledger_.gemsCollected += gems;
      ++ledger_.bonusGemsTaken;
    }
  }
}

bool ScriptedPlayer::adReady() const {
  return host_->app().ads().isReady(rc::AdFormat::Rewarded, AdsReward::adsRewardedID);
}

bool ScriptedPlayer::waitForAd() {
  for (double waited = 0.0; !adReady(); waited += options_.frameTime) {
    if (waited >= adPatienceSeconds) return false;
    idleFrame();
  }
  return true;
}

bool ScriptedPlayer::watchAd(const std::string& buttonName) {
  const rc::Object* button = host_->app().scene().find(buttonName);
  return button && watchAd(*button);
}

bool ScriptedPlayer::watchAd(const rc::Object& button) {
  if (!waitForAd()) {
    ++ledger_.adsUnavailable;
    return false;
  }
  rc::SimulatedAdNetwork& ads = host_->app().ads();
  const int paidBefore = payout_ ? payout_->rewardsPaid : 0;
  if (!press(button) || !ads.coversScreen()) return false;
  ++ledger_.adsWatched;
  // Watched until the ad says the reward is earned, then closed with its own close button.
  const double limit = ads.settings().rewardedSeconds + adGraceSeconds;
  for (double watched = 0.0; watched < limit && ads.coversScreen(); watched += options_.frameTime) {
    if (ads.describe()["onScreen"].value("rewardGranted", false)) break;
    idleFrame();
  }
  const rc::ScreenOverlay::Box close = rc::SimulatedAdNetwork::closeBox(host_->app().context().screenSize);
  if (ads.coversScreen()) tap((close.min + close.max) * 0.5f);
  if (!payout_ || payout_->rewardsPaid == paidBefore) return false;
  ++ledger_.adsPaid;
  return true;
}

}  // namespace balance
