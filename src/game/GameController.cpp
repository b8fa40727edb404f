#include "game/GameController.h"

#include <algorithm>

#include "city/Car.h"
#include "city/Human.h"
#include "game/Item.h"
#include "game/UpgradeItem.h"
#include "game/rules/Economy.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "camera/MapController.h"
#include "platform/core/Templates.h"
#include "platform/services/Clock.h"
#include "platform/services/Devices.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Shown.h"
#include "rewards/BonusController.h"
#include "sound/SoundCues.h"
#include "tutorial/Tutorial.h"

namespace {

const char* const saveKey = "sv";

// Highlight positions behind the four tab buttons.
constexpr float selectedTabX[4] = {-160.51f, -65.6f, 42.3f, 163.3f};
constexpr float selectedTabY = 293.5f;

const glm::vec4 tabTextSelected{101.0f / 255.0f, 175.0f / 255.0f, 148.0f / 255.0f, 1.0f};
const glm::vec4 tabTextNormal{0.0f, 78.0f / 255.0f, 105.0f / 255.0f, 1.0f};

using rc::setShown;

}  // namespace

// ---- Engine hooks ----

bool GameController::LevelReached(int level) const {
  const int first = firstCarOfLevel(level);
  return sv.items[first - 1] > 0 || Items[first]->canBuy;
}

bool GameController::tutorialRunning() const { return sv.tutorial; }
int GameController::lastOpenedLevel() const { return sv.lastOpenedLevel; }

void GameController::onStart() {
  mc = get<MapController>();
  transform().setLocalEuler({60.41f, 29.9f, 0.0f});
  // The player's choices come first: the start-up's own taps already follow them.
  ReadPlayerSettings();
  IdentSave();
  if (sv.items[0] > 0 && FirstHuman) scene().destroy(FirstHuman->object());
  tabNum = sv.lastOpenedLevel;
  UpdateTabs(tabNum);
  if (sv.tutorial && mc) {
    setShown(mc->ZoomButton1, false);
    setShown(mc->ZoomButton2, false);
  }
  CheckTumans();
  if (sv.tutorial) {
    if (auto* bonus = get<BonusController>()) bonus->enabled = false;
    setShown(MaxSpeedButton, false);
    setShown(TimeTravelButton, false);
    setShown(SettingsButton, false);
  }
  RefreshDPS();
  if (GemText) GemText->text = std::to_string(sv.gems);
  RefreshMoneyText();
  deltaScreen = rc::Canvas::unitsPerPixel(app().screenSize);
  notifInt = {false, false, false, false};
  speed = 0.0f;
  if (ShkalaText) ShkalaText->text = "0.0";
  UpdateBoostLimit();
  cam = get<rc::Camera>();
  for (rc::RectTransform* content : ScrollContents)
    if (content) content->anchoredPosition = {0.0f, 0.0f};
  OpenOwnedCars();
  UpdateItems();
  UpdateUpgrades();
  UpdateMultiplierImage();
  if (sv.tutorial) StartTutorial();
}

void GameController::onFrame(float dt) {
  // The speed meter, then the max-speed countdown.
  SpeedAnim(dt);
  BoostSpeedAnim(dt);
}

void GameController::onPause() {
  sv.firstTime = false;
  if (!sv.tutorial) SavePrefs();
}

void GameController::onResume() { IdentSave(); }

void GameController::onQuit() { onPause(); }

// ---- Start-up helpers ----

glm::vec2 GameController::PointerPixels() const {
  const rc::EventSystem* events = CanvasTransform ? CanvasTransform->get<rc::EventSystem>() : nullptr;
  return events ? events->pointerPosition() : glm::vec2(0.0f);
}

void GameController::OpenOwnedCars() {
  for (int n = 0; n < carCount; ++n) {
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
    return saveFromText(stored, &why) ? std::string() : why;
  });
  if (!text) {
    sv = Save{};
    SavePrefs();
    return;
  }
  sv = *saveFromText(*text);
}

void GameController::SavePrefs() { app().settings->setString(saveKey, saveToText(sv)); }

// ---- Screen state ----

float GameController::cameraZoom() const { return mc ? mc->mapY : 0.0f; }

void GameController::Tab(int t) {
  if (sv.tutorial) return;
  LightTap();
  const bool locked = (t == 1 && rules::anyUnbought(sv, 0)) || (t == 2 && rules::anyUnbought(sv, 1));
  playCue(app(), locked ? Cue::TabLocked : Cue::TabChange);
  if (t != 3) {
    if (mc) mc->LevelChangeAnimate(t);
    if (t == 0) sv.lastOpenedLevel = 0;
    if (t == 1 && LevelReached(1)) sv.lastOpenedLevel = 1;
    if (t == 2 && LevelReached(2)) sv.lastOpenedLevel = 2;
  }
  tabNum = t;
  UpdateItems();
  UpdateUpgrades();
  UpdateTabs(t);
}

void GameController::UpdateTabs(int t) {
  for (int i = 0; i < 4; ++i) setShown(ScrollPanels[i], i == t);
  // A stored level outside the four tabs leaves the highlight where it is.
  if (SelectedTab && t >= 0 && t < 4) SelectedTab->anchoredPosition = {selectedTabX[t], selectedTabY};
  for (int i = 0; i < 4; ++i)
    if (TabText[i]) TabText[i]->color = i == t ? tabTextSelected : tabTextNormal;
  std::string lockText;
  if (t == 1 && rules::anyUnbought(sv, 0)) lockText = "Open all cars in suburb\nto unlock center";
  if (t == 2 && rules::anyUnbought(sv, 1)) lockText = "Open all cars in center\nto unlock metropolis";
  if (!Locked2) return;
  Locked2->setActive(!lockText.empty());
  if (!lockText.empty()) rc::setText(LockedText, lockText);
}

void GameController::CheckTumans() {
  if (LevelReached(1)) setShown(Tuman2, false);
  if (LevelReached(2)) setShown(Tuman3, false);
}

void GameController::UpdateMultiplierImage() {
  if (!MultplierImage) return;
  switch (sv.multiplier) {
    case 1: MultplierImage->sprite = MultiplierSprites[0]; break;
    case 10: MultplierImage->sprite = MultiplierSprites[1]; break;
    case 50: MultplierImage->sprite = MultiplierSprites[2]; break;
    case 100: MultplierImage->sprite = MultiplierSprites[3]; break;
    default: break;
  }
}

void GameController::UpdateItems() {
  notifInt[0] = notifInt[1] = notifInt[2] = false;
  for (int n = 0; n < carCount; ++n) {
    if (getLevel(n) == tabNum)
      Items[n]->UpdateStats();
    else
      Items[n]->CheckNotification();
  }
  for (int i = 0; i < 3; ++i) setShown(Notifications[i], i != tabNum && notifInt[i]);
}

void GameController::UpdateUpgrades() {
  notifInt[3] = false;
  for (UpgradeItem* row : ItemsU) {
    if (tabNum == 3)
      row->UpdateStats();
    else
      row->CheckNotification();
  }
  setShown(Notifications[3], tabNum != 3 && notifInt[3]);
}

// ---- Shared label refreshes ----

void GameController::RefreshMoneyText() {
  if (MoneyText) MoneyText->text = ReturnNum(sv.money);
}

void GameController::RefreshDPS() {
  sv.DPS = rules::earningsPerPayout(sv);
  if (DPSText) DPSText->text = ReturnNum(sv.DPS) + "/sec";
}
