// The reward panels of the hub: bonus money and gems, max speed, time travel, get more gems, and the dispatch
// of a watched video's reward.
#include <string>

#include "effects/Popup.h"
#include "game/GameController.h"
#include "platform/core/Numbers.h"
#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/services/Devices.h"
#include "rewards/TimeTravelling.h"

namespace {

constexpr int bonusMoneySeconds = 15;
constexpr int maxSpeedPrice = 10;
constexpr int shortTravelPrice = 15;
constexpr int longTravelPrice = 40;
constexpr int shortTravelSeconds = 300;
constexpr int longTravelSeconds = 1000;
// What the two video travels pay, in seconds of earnings.
constexpr int videoTravelSeconds = 20;
constexpr int longVideoTravelSeconds = 60;
// The least a time travel earns.
constexpr int travelFloor = 100;

void setShown(rc::Object* object, bool shown) {
  if (object) object->setActive(shown);
}

void setChildText(rc::Object* panel, int index, const std::string& text) {
  if (!panel || static_cast<int>(panel->childCount()) <= index) return;
  if (auto* label = panel->child(index).get<rc::Label>()) label->text = text;
}

// Shows a panel and plays its opening.
void showPanel(rc::Object* panel) {
  if (!panel) return;
  panel->setActive(true);
  if (auto* popup = panel->get<Popup>()) popup->Open();
}

}  // namespace

// ---- Shared steps ----

void GameController::LightTap() {
  // The player's haptics switch: when it is off the service is not called at all.
  if (playerChoices.haptics && app().haptics) app().haptics->lightTap();
}

void GameController::CountUp(bool showBackground) {
  uiOpened = rc::addSaturated(uiOpened, 1);
  if (showBackground) setShown(Background, true);
}

void GameController::CountDown() {
  if (uiOpened == 1) setShown(Background, false);
  uiOpened = rc::subSaturated(uiOpened, 1);
}

void GameController::MoneyRefresh() {
  UpdateItems();
  UpdateUpgrades();
  RefreshMoneyText();
}

// Takes a gem price; when the gems are short the get-more-gems panel opens over the current one instead.
bool GameController::PayGems(int price) {
  LightTap();
  if (sv.gems < price) {
    OpenGetMoreGems();
    return false;
  }
  sv.gems = rc::subSaturated(sv.gems, price);
  if (GemText) GemText->text = std::to_string(sv.gems);
  return true;
}

// ---- Bonus money ----

void GameController::OpenBonusMoney() {
  CountUp();
  LightTap();
  bonusMoney = rc::mulSaturated(sv.DPS, bonusMoneySeconds);
  setChildText(BonusMoneyPanel, 1, ReturnNum(bonusMoney));
  showPanel(BonusMoneyPanel);
}

void GameController::BonusMoneyButton1() {
  LightTap();
  rt = rewardType::bonusMoney;
  video = true;
}

void GameController::BonusMoneyButton2() {
  LightTap();
  sv.money = rc::addSaturated(sv.money, bonusMoney);
  MoneyRefresh();
  CloseBonusMoneyPanel();
  SavePrefs();
}

void GameController::GetBonusMoneyReward() {
  sv.money = rc::addSaturated(sv.money, rc::mulSaturated(bonusMoney, 3));
  MoneyRefresh();
  CloseBonusMoneyPanel();
  SavePrefs();
}

void GameController::CloseBonusMoneyPanel() {
  CountDown();
  LightTap();
  setShown(BonusMoneyPanel, false);
}

// ---- Bonus gems ----

void GameController::OpenBonusGem(bool isBonus) {
  isGetMoreGem = !isBonus;
  if (isBonus)
    CountUp();
  else
    setShown(Background2, true);
  LightTap();
  bonusGem = isBonus ? app().random->range(0, 3) + 1 : app().random->range(0, 11) + 5;
  setChildText(BonusGemPanel, 1, ReturnNum(bonusGem));
  showPanel(BonusGemPanel);
}

void GameController::BonusGemButton1() {
  LightTap();
  rt = rewardType::bonusGem;
  video = true;
}

void GameController::BonusGemButton2() {
  LightTap();
  sv.gems = rc::addSaturated(sv.gems, bonusGem);
  // Taking the gems as offered shows them as short number text.
  if (GemText) GemText->text = ReturnNum(sv.gems);
  CloseBonusGemPanel();
  SavePrefs();
}

void GameController::GetBonusGemReward() {
  sv.gems = rc::addSaturated(sv.gems, rc::mulSaturated(bonusGem, 3));
  if (GemText) GemText->text = std::to_string(sv.gems);
  CloseBonusGemPanel();
  SavePrefs();
}

void GameController::CloseBonusGemPanel() {
  LightTap();
  if (isGetMoreGem)
    setShown(Background2, false);
  else
    CountDown();
  setShown(BonusGemPanel, false);
}

// ---- Max speed ----

void GameController::OpenMaxSpeed() {
  CountUp();
  LightTap();
  showPanel(MaxSpeedPanel);
}

void GameController::MaxSpeedButton1() {
  LightTap();
  rt = rewardType::maxSpeed;
  video = true;
}

void GameController::MaxSpeedButton2() {
  if (!PayGems(maxSpeedPrice)) return;
  BoostSpeed();
  CloseMaxSpeedPanel();
  SavePrefs();
}

void GameController::GetMaxSpeedReward() {
  BoostSpeed();
  CloseMaxSpeedPanel();
}

void GameController::CloseMaxSpeedPanel() {
  CountDown();
  LightTap();
  setShown(MaxSpeedPanel, false);
}

// ---- Time travel ----

void GameController::OpenTimeTravel() {
  CountUp();
  LightTap();
  showPanel(TimeTravelPanel);
}

void GameController::TimeTravelButton1() {
  LightTap();
  rt = rewardType::timeTravel5;
  video = true;
}

void GameController::TimeTravelButton2() {
  LightTap();
  rt = rewardType::timeTravel30;
  video = true;
}

void GameController::TimeTravelButton3() {
  if (!PayGems(shortTravelPrice)) return;
  TravelFor(shortTravelSeconds);
  SavePrefs();
}

void GameController::TimeTravelButton4() {
  if (!PayGems(longTravelPrice)) return;
  TravelFor(longTravelSeconds);
  SavePrefs();
}

void GameController::GetTimeTravelReward() {
  CloseTimeTravelPanel();
  OpenTimeTravelling();
}

void GameController::TravelFor(int seconds) {
  timeTravelSec = seconds;
  CloseTimeTravelPanel();
  OpenTimeTravelling();
}

void GameController::CloseTimeTravelPanel() {
  CountDown();
  LightTap();
  setShown(TimeTravelPanel, false);
}

void GameController::OpenTimeTravelling() {
  setShown(TimeTravellingPanel, true);
  if (TimeTravellingPanel)
    if (auto* clock = TimeTravellingPanel->get<TimeTravelling>()) clock->Animate();
}

void GameController::OpenTimeTravelEarned() {
  // Counted, but the clock's panel had no backdrop and this one shows none either.
  CountUp(false);
  setShown(TimeTravellingPanel, false);
  setChildText(TimeTravelEarnedPanel, 1, std::to_string(timeTravelSec));
  int earned = rc::floorToInt(static_cast<float>(sv.DPS) * static_cast<float>(timeTravelSec));
  if (earned < travelFloor) earned += travelFloor;
  setChildText(TimeTravelEarnedPanel, 2, ReturnNum(earned));
  sv.money = rc::addSaturated(sv.money, earned);
  MoneyRefresh();
  showPanel(TimeTravelEarnedPanel);
  SavePrefs();
}

void GameController::CloseOpenTimeTravelEarned() {
  CountDown();
  LightTap();
  setShown(TimeTravelEarnedPanel, false);
}

// ---- Get more gems ----

void GameController::OpenGetMoreGems() {
  LightTap();
  setShown(Background2, true);
  showPanel(GetMoreGemsPanel);
}

void GameController::GetMoreGemsButton() {
  LightTap();
  rt = rewardType::getMoreGem;
  video = true;
}

void GameController::GetMoreGemsReward() {
  OpenBonusGem(false);
  CloseGetMoreGems();
}

void GameController::CloseGetMoreGems() {
  LightTap();
  setShown(Background2, false);
  setShown(GetMoreGemsPanel, false);
}

// ---- Dispatch ----

void GameController::GetReward() {
  switch (rt) {
    case rewardType::welcome: GetWelcomeReward(); break;
    case rewardType::maxSpeed:
      BoostSpeed();
      CloseMaxSpeedPanel();
      break;
    case rewardType::bonusGem: GetBonusGemReward(); break;
    case rewardType::bonusMoney: GetBonusMoneyReward(); break;
    case rewardType::timeTravel5: TravelFor(videoTravelSeconds); break;
    case rewardType::timeTravel30: TravelFor(longVideoTravelSeconds); break;
    case rewardType::upgrade: RewardUpgrade(); break;
    case rewardType::getMoreGem:
      OpenBonusGem(false);
      CloseGetMoreGems();
      break;
  }
  video = false;
}

void GameController::GetRewardInterstitial() {
  if (rt != rewardType::timeTravel5) return;
  video = false;
  TravelFor(videoTravelSeconds);
}
