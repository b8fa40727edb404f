// The reward panels of the hub: bonus money and gems, max speed, time travel, get more gems, and the dispatch
// of a watched video's reward.
#include <string>

#include "effects/Popup.h"
#include "effects/RewardFlight.h"
#include "game/GameController.h"
#include "game/rules/Offers.h"
#include "sound/SoundCues.h"
#include "platform/core/Numbers.h"
#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/services/Devices.h"
#include "platform/ui/Shown.h"
#include "rewards/TimeTravelling.h"

namespace {

using rc::setShown;
using rc::setText;
using rules::offers;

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
  playCue(app(), Cue::PanelOpen);
  // uiOpened counts the panels that share the backdrop, so each CountUp needs one CountDown when
  // its panel closes. Without the backdrop the panel still counts, and a backdrop already shown
  // stays.
  uiOpened = rc::addSaturated(uiOpened, 1);
  if (showBackground) setShown(Background, true);
}

void GameController::CountDown() {
  playCue(app(), Cue::PanelClose);
  // Tested before the count drops: with two panels open, closing one takes 2 to 1 and keeps the
  // backdrop, and closing the last one hides it.
  if (uiOpened == 1) setShown(Background, false);
  uiOpened = rc::subSaturated(uiOpened, 1);
}

// Only the picture of the reward: the callers change the money or gems themselves, so leaving
// early here costs the player nothing. They call it before closing the panel, whose place is where
// the flight starts.
void GameController::FlyReward(const rc::Object* panel, bool gems) {
  playCue(app(), gems ? Cue::Gems : Cue::Collect);
  const std::string& prefab = gems ? GemFlightPrefab : CoinFlightPrefab;
  const rc::Label* counter = gems ? GemText : MoneyText;
  if (!panel || !counter || !CanvasTransform || prefab.empty() || !app().templates || !app().templates->has(prefab))
    return;
  // The icon is looked for beside the counter, under the same parent; without one the flight ends
  // at the label itself.
  const rc::Object* icon = counter->object().parent()->find(gems ? "GemIcon" : "CoinIcon");
  const auto* target = (icon ? *icon : counter->object()).get<rc::RectTransform>();
  const auto* start = panel->get<rc::RectTransform>();
  if (!target || !start) return;
  auto* flight = scene().instantiate(prefab, &CanvasTransform->transform).get<RewardFlight>();
  if (!flight) return;
  flight->from = start->canvasRect().center();
  flight->to = target->canvasRect().center();
}

void GameController::MoneyRefresh() {
  UpdateItems();
  UpdateUpgrades();
  RefreshMoneyText();
}

// Takes a gem price; when the gems are short the get-more-gems panel opens over the current one instead.
bool GameController::PayGems(int price) {
  LightTap();
  // Gems equal to the price are enough, so 10 gems pay a price of 10 and leave 0. On false nothing
  // was taken, and the caller must stop without granting anything. On true the caller stores the
  // record after its grant.
  if (sv.gems < price) {
    playCue(app(), Cue::Refused);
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
  // The offer is fixed when the panel opens, so what either button pays follows from the amount
  // shown, even if the cars earn meanwhile.
  bonusMoney = rules::bonusMoneyOffer(sv);
  setText(BonusMoneyAmount, ReturnNum(bonusMoney));
  showPanel(BonusMoneyPanel);
}

void GameController::BonusMoneyButton1() {
  LightTap();
  // The button pays nothing yet. It notes which reward is wanted and raises the video flag;
  // GetReward later pays by rt and clears the flag. The other video buttons work the same way.
  rt = rewardType::bonusMoney;
  video = true;
}

void GameController::BonusMoneyButton2() {
  LightTap();
  FlyReward(BonusMoneyPanel, false);
  sv.money = rc::addSaturated(sv.money, bonusMoney);
  MoneyRefresh();
  CloseBonusMoneyPanel();
  SavePrefs();
}

void GameController::GetBonusMoneyReward() {
  FlyReward(BonusMoneyPanel, false);
  // The product is limited as well as the sum, so a large offer cannot overflow before it is
  // added. With a factor of 3, an offer of 500 would pay 1500.
  sv.money = rc::addSaturated(sv.money, rc::mulSaturated(bonusMoney, offers.bonusFactor));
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
  // Remembers how the panel was opened, because closing has to undo the same steps. A pickup's
  // panel is counted and uses the main backdrop; the one after a gem video uses Background2 and is
  // not counted.
  isGetMoreGem = !isBonus;
  if (isBonus)
    CountUp();
  else
    setShown(Background2, true);
  LightTap();
  // range(0, n) draws 0..n-1.
  bonusGem = isBonus ? app().random->range(0, offers.pickupGemsMax - offers.pickupGemsMin + 1) + offers.pickupGemsMin
                     : app().random->range(0, offers.videoGemsMax - offers.videoGemsMin + 1) + offers.videoGemsMin;
  setText(BonusGemAmount, ReturnNum(bonusGem));
  showPanel(BonusGemPanel);
}

void GameController::BonusGemButton1() {
  LightTap();
  rt = rewardType::bonusGem;
  video = true;
}

void GameController::BonusGemButton2() {
  LightTap();
  FlyReward(BonusGemPanel, true);
  sv.gems = rc::addSaturated(sv.gems, bonusGem);
  // Taking the gems as offered shows them as short number text.
  if (GemText) GemText->text = ReturnNum(sv.gems);
  CloseBonusGemPanel();
  SavePrefs();
}

void GameController::GetBonusGemReward() {
  FlyReward(BonusGemPanel, true);
  sv.gems = rc::addSaturated(sv.gems, rc::mulSaturated(bonusGem, offers.bonusFactor));
  if (GemText) GemText->text = std::to_string(sv.gems);
  CloseBonusGemPanel();
  SavePrefs();
}

void GameController::CloseBonusGemPanel() {
  LightTap();
  // Calling CountDown for a panel that was never counted would take away the backdrop of the panel
  // beneath it.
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
  // Payment comes first: when gems are short, this panel stays open under the get-more-gems one
  // and no boost starts.
  if (!PayGems(offers.maxSpeedPrice)) return;
  BoostSpeed();
  CloseMaxSpeedPanel();
  SavePrefs();
}

void GameController::GetMaxSpeedReward() {
  // The boost lives outside the record, so there is nothing to store here, unlike the gem purchase
  // above.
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
  if (!PayGems(offers.shortTravelPrice)) return;
  TravelFor(offers.shortTravelSeconds);
  // This stores the gems spent. The travel's earnings are added and stored later, by
  // OpenTimeTravelEarned.
  SavePrefs();
}

void GameController::TimeTravelButton4() {
  if (!PayGems(offers.longTravelPrice)) return;
  TravelFor(offers.longTravelSeconds);
  SavePrefs();
}

void GameController::GetTimeTravelReward() {
  CloseTimeTravelPanel();
  OpenTimeTravelling();
}

void GameController::TravelFor(int seconds) {
  playCue(app(), Cue::TimeTravel);
  // Set before the clock starts, since OpenTimeTravelEarned works out the earnings from it when
  // the travel is over.
  timeTravelSec = seconds;
  // This takes the offer panel off the count. The clock's panel is not counted, and the earnings
  // panel counts itself again when it opens.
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
  setText(TravelSeconds, std::to_string(timeTravelSec));
  // Worked out once, so the amount shown is the amount paid. It is added and stored as the panel
  // opens, not when it closes, so leaving the game with the panel open loses nothing.
  const int earned = rules::timeTravelEarnings(sv, timeTravelSec);
  setText(TravelEarned, ReturnNum(earned));
  sv.money = rc::addSaturated(sv.money, earned);
  MoneyRefresh();
  showPanel(TimeTravelEarnedPanel);
  SavePrefs();
}

void GameController::CloseOpenTimeTravelEarned() {
  // The money is already in the record by now; closing only plays the coins' flight, which must
  // start while the panel is still shown.
  FlyReward(TimeTravelEarnedPanel, false);
  CountDown();
  LightTap();
  setShown(TimeTravelEarnedPanel, false);
}

// ---- Get more gems ----

void GameController::OpenGetMoreGems() {
  LightTap();
  // This panel can lie over another one that keeps its own count and backdrop, so it uses the
  // second backdrop and leaves uiOpened alone.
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
  // rt holds the choice of the last video button pressed. The two travel rewards differ only in
  // their seconds, and an upgrade also relies on upgradeToReward, set by BuyUpgrade.
  switch (rt) {
    case rewardType::welcome: GetWelcomeReward(); break;
    case rewardType::maxSpeed: GetMaxSpeedReward(); break;
    case rewardType::bonusGem: GetBonusGemReward(); break;
    case rewardType::bonusMoney: GetBonusMoneyReward(); break;
    case rewardType::timeTravel5: TravelFor(offers.videoTravelSeconds); break;
    case rewardType::timeTravel30: TravelFor(offers.longVideoTravelSeconds); break;
    case rewardType::upgrade: RewardUpgrade(); break;
    case rewardType::getMoreGem: GetMoreGemsReward(); break;
  }
  video = false;
}

void GameController::GetRewardInterstitial() {
  // An interstitial pays only for the shorter video travel. With another reward chosen, nothing is
  // granted and both rt and the video flag stay as they were.
  if (rt != rewardType::timeTravel5) return;
  video = false;
  TravelFor(offers.videoTravelSeconds);
}
