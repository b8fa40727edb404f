/*
 * Ties the game's features together around one saved record, sv. The constructor hands this object
 * to boost, shop, panels and welcome, which call back into it; onStart loads the record and then
 * brings tabs, labels, cars and people in line with it. A payout changes sv, refreshes the shop
 * and the money label, and then stores the record, in that order. Pausing and quitting store it
 * too, except in the tutorial, and resuming loads it again.
 */
#include "game/GameController.h"

#include "camera/MapController.h"
#include "city/Bucks.h"
#include "city/Car.h"
#include "city/Human.h"
#include "game/rules/Economy.h"
#include "game/rules/Offers.h"
#include "game/rules/Pace.h"
#include "game/rules/Wallet.h"
#include "game/shop/Item.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/Devices.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Shown.h"
#include "rewards/BonusController.h"
#include "rewards/BonusMoney.h"
#include "settings/SettingsPanel.h"
#include "sound/CitySound.h"
#include "tutorial/Tutorial.h"

namespace {

// Reading and writing share this key; with another one, records already stored would no longer be
// found.
const char* const saveKey = "sv";
constexpr int generatedMoney = 10000000;

using rc::setShown;

// False for a missing registry, an empty name or an unknown template, so callers can skip a visual
// effect and still book the money.
bool hasTemplate(const rc::AppContext& app, const std::string& name) {
  return app.templates && !name.empty() && app.templates->has(name);
}

// The text of a floating label: "+" and the short amount.
std::string plusAmount(int amount) { return "+" + rules::shortNumber(amount); }

}  // namespace

GameController::GameController()
    : panelStack(*this, uiOpened, Background),
      boost(*this, *this, *this, *this),
      shop(*this, *this, *this, *this, boost),
      panels(*this, *this, *this, *this, panelStack, shop, boost),
      welcome(*this, *this, *this, *this, panelStack, panels) {
  // welcome takes panels in its constructor, so the pointer back can only be set once both exist.
  panels.welcome = &welcome;
  addClosablePanels();
}

void GameController::addClosablePanels() {
  // The getter refers to the member itself, not to its value now: this runs in the constructor,
  // and a panel assigned later must still be found.
  const auto panel = [](rc::Object* const& field) { return [&field] { return field; }; };
  panelStack.addClosable(panel(WelcomePanel), [this] { welcome.CloseWelcome(); });
  panelStack.addClosable(panel(MaxSpeedPanel), [this] { panels.CloseMaxSpeedPanel(); });
  panelStack.addClosable(panel(TimeTravelPanel), [this] { panels.CloseTimeTravelPanel(); });
  panelStack.addClosable(panel(TimeTravellingPanel), nullptr);
  panelStack.addClosable(panel(TimeTravelEarnedPanel), [this] { panels.CloseOpenTimeTravelEarned(); });
  panelStack.addClosable(panel(GetMoreGemsPanel), [this] { panels.CloseGetMoreGems(); });
  panelStack.addClosable(panel(BonusGemPanel), [this] { panels.CloseBonusGemPanel(); });
  panelStack.addClosable(panel(BonusMoneyPanel), [this] { panels.CloseBonusMoneyPanel(); });
  panelStack.addClosable([this] { return settingsPanel ? &settingsPanel->object() : nullptr; },
                         [this] { CloseSettings(); });
}

// ---- Engine hooks ----

void GameController::onStart() {
  mc = get<MapController>();
  transform().setLocalEuler({60.41f, 29.9f, 0.0f});
  // The player's choices come first: the start-up's own taps already follow them.
  ReadPlayerSettings();
  // Everything below reads sv, so the record has to be loaded before tabs, labels and cars are set
  // up.
  IdentSave();
  // For an owned car 0, OpenOwnedCars asks for a person itself, so the scene's own first one is
  // removed.
  if (sv.items[0] > 0 && FirstHuman) scene().destroy(FirstHuman->object());
  tabNum = sv.lastOpenedLevel;
  shop.UpdateTabs(tabNum);
  if (sv.tutorial && mc) {
    setShown(mc->ZoomButton1, false);
    setShown(mc->ZoomButton2, false);
  }
  shop.CheckTumans();
  if (sv.tutorial) {
    if (auto* bonus = get<BonusController>()) bonus->enabled = false;
    setShown(MaxSpeedButton, false);
    setShown(TimeTravelButton, false);
    setShown(SettingsButton, false);
  }
  RefreshDPS();
  RefreshGemText();
  RefreshMoneyText();
  deltaScreen = rc::Canvas::unitsPerPixel(app().screenSize);
  notifInt = {false, false, false, false};
  boost.ShowResting();
  cam = get<rc::Camera>();
  for (rc::RectTransform* content : ScrollContents)
    if (content) content->anchoredPosition = {0.0f, 0.0f};
  OpenOwnedCars();
  shop.UpdateItems();
  shop.UpdateUpgrades();
  shop.UpdateMultiplierImage();
  // Comes after the shop's updates, so that the multiplier image it hides and the button text it
  // sets are not overwritten by them.
  if (sv.tutorial) StartTutorial();
}

void GameController::onFrame(float dt) { boost.frame(dt); }

// Quitting takes this path as well. In the tutorial nothing is stored here, though payouts still
// save through SavePrefs.
void GameController::onPause() {
  sv.firstTime = false;
  if (!sv.tutorial) SavePrefs();
}

// Replaces sv with the stored record, so a change made after the last SavePrefs does not survive a
// resume.
void GameController::onResume() { IdentSave(); }

void GameController::onQuit() { onPause(); }

// ---- Start-up helpers ----

glm::vec2 GameController::PointerPixels() const {
  // Without a canvas or event system the result is (0, 0), which a caller cannot tell from a
  // pointer at that spot.
  const rc::EventSystem* events = CanvasTransform ? CanvasTransform->get<rc::EventSystem>() : nullptr;
  return events ? events->pointerPosition() : glm::vec2(0.0f);
}

void GameController::OpenOwnedCars() {
  for (int n = 0; n < carCount; ++n) {
    // A car needs both a count above zero in the record and an object in the scene. Unlike
    // carOpened, this passes false to GenerateHuman even for car 0.
    if (sv.items[n] <= 0 || !cars[n]) continue;
    cars[n]->Open();
    cars[n]->Bounce();
    GenerateHuman(0, n, false);
  }
}

void GameController::StartTutorial() {
  tutorial.reset(scene().instantiate("Tutorial", &CanvasTransform->transform).get<Tutorial>());
  if (MultplierImage) MultplierImage->object().setActive(false);
  if (!sv.tutorialBought && Items[0] && Items[0]->ButtonMoneyText) Items[0]->ButtonMoneyText->text = "BUY";
}

// ---- Record ----

void GameController::IdentSave() {
  // A damaged record is kept aside by the store, which falls back to the backup's before a new game starts.
  const std::optional<std::string> text = app().settings->readChecked(saveKey, [](const std::string& stored) {
    std::string why;
    // The check answers with an empty string for a text that parses, otherwise with the parser's
    // reason.
    return saveFromText(stored, &why) ? std::string() : why;
  });
  // With no usable text a fresh record is stored at once, so the next load finds one.
  if (!text) {
    sv = Save{};
    SavePrefs();
    return;
  }
  // Dereferenced without a test because the same parser has already accepted this text in the
  // check above.
  sv = *saveFromText(*text);
}

void GameController::SavePrefs() { app().settings->setString(saveKey, saveToText(sv)); }

// ---- Shared refreshes ----

void GameController::LightTap() {
  // The player's haptics switch: when it is off the service is not called at all.
  if (playerChoices.haptics && app().haptics) app().haptics->lightTap();
}

std::string GameController::ReturnNum(int n) { return rules::shortNumber(n); }

void GameController::RefreshMoneyText() {
  if (MoneyText) MoneyText->text = ReturnNum(sv.money);
}

void GameController::RefreshGemText() {
  // Gems stay few, so the label shows the plain count.
  if (GemText) GemText->text = std::to_string(sv.gems);
}

void GameController::RefreshDPS() {
  // DPS is derived from the rest of the record, so call this after a change to what the earnings
  // depend on; MoneyRefresh does not.
  sv.DPS = rules::earningsPerPayout(sv);
  if (DPSText) DPSText->text = ReturnNum(sv.DPS) + "/sec";
}

void GameController::MoneyRefresh() {
  shop.UpdateItems();
  shop.UpdateUpgrades();
  RefreshMoneyText();
}

// ---- What the features ask ----

void GameController::carOpened(int carNum, bool firstHuman) {
  Car* car = cars[carNum];
  // Asking again for an open car does nothing, so it gets no second bounce or person.
  if (!car || car->opened) return;
  car->Open();
  car->Bounce();
  // Here the person already in the scene merely loses the first-human mark; otherwise a new one is
  // generated, with the last argument true only for car 0.
  if (firstHuman) {
    if (FirstHuman) FirstHuman->isFistHuman = false;
  } else {
    GenerateHuman(0, carNum, carNum == 0);
  }
}

void GameController::showCityLevel(int level) {
  if (mc) mc->LevelChangeAnimate(level);
}

// Moves the tutorial on only if it stands at this step, and tells whether it did. Outside the
// tutorial it returns false, so features can report a step freely.
bool GameController::lessonDone(TutorialStep step) {
  if (!tutorial || !tutorial->at(step)) return false;
  tutorial->NextState();
  return true;
}

float GameController::carProgress(int carNum, float dt) const {
  const TrafficPace pace = boost.trafficPace();
  return rules::carProgress(dt, sv.items[carNum], pace.speed, pace.boostLimit);
}

// Takes speed and limit from the same boost pace as carProgress, so cars and walkers react to a
// boost together; only the owned count or upgrade differs.
float GameController::walkStep(float dt, bool run) const {
  const TrafficPace pace = boost.trafficPace();
  return rules::walkStep(dt, run, sv.itemsU[rules::walkUpgrade], pace.speed, pace.boostLimit);
}

float GameController::meterTop() const { return rules::boostLimit(sv); }

void GameController::showTrails(float seconds) {
  for (rc::Trail* trail : CarSpeedTrails)
    if (trail) trail->time = seconds;
}

void GameController::speedTapped() {
  // The second step is tried only if the first did not match, so one tap never completes both
  // lessons.
  if (sv.tutorial && !lessonDone(TutorialStep::firstTaps)) lessonDone(TutorialStep::fasterTaps);
}

float GameController::cameraZoom() const { return mc ? mc->mapY : 0.0f; }

void GameController::zoomMap(bool zoomIn) {
  if (mc) mc->ZoomButton(zoomIn);
}

// ---- Payouts and grants ----

void GameController::MakeCarBucks(int num) {
  if (!hasTemplate(app(), CarBucksPrefab) || !cars[num]) return;
  const glm::vec3 at = cars[num]->transform().position();
  rc::Object& first = scene().instantiate(CarBucksPrefab);
  if (auto* bucks = first.get<Bucks>()) bucks->pos = {at.x, at.z};
  // The amount goes on the second child, so a template with fewer children simply shows none.
  if (first.childCount() > 1)
    if (auto* text = first.child(1).get<rc::TextMesh>()) text->text = plusAmount(shop.GetCurrentDPS(num));
  // From a speed of 0.5 up a second one appears at the same place, with its time set to -0.33 and
  // no amount written on it.
  if (speed < 0.5f) return;
  rc::Object& second = scene().instantiate(CarBucksPrefab);
  if (auto* bucks = second.get<Bucks>()) {
    bucks->pos = {at.x, at.z};
    bucks->time = -0.33f;
  }
}

void GameController::GetCarMoney(int num) {
  // Only the icon and the sound depend on the level being shown; a car on another level still
  // earns.
  if (getLevel(num) == tabNum) {
    MakeCarBucks(num);
    if (citySound) citySound->Clink();
  }
  rules::earnMoney(sv, shop.GetCurrentDPS(num));
  MoneyRefresh();
  SavePrefs();
}

void GameController::GenerateMoey() {
  // The money is booked before the label is tried, so a missing template or parent costs the
  // player nothing.
  rules::earnMoney(sv, generatedMoney);
  if (hasTemplate(app(), BonusMoneyPrefab) && Generation) {
    rc::Object& label = scene().instantiate(BonusMoneyPrefab, &Generation->transform);
    if (auto* bonus = label.get<BonusMoney>(); bonus && bonus->text) bonus->text->text = plusAmount(generatedMoney);
  }
  MoneyRefresh();
  SavePrefs();
}
