// The reward panels: bonus money and gems, max speed, time travel, get more gems, and the dispatch of a watched
// video's reward.
#include "game/panels/RewardPanels.h"

#include <string>

#include "boost/Boost.h"
#include "effects/Popup.h"
#include "effects/RewardFlight.h"
#include "game/GameHub.h"
#include "game/panels/PanelStack.h"
#include "game/panels/WelcomeBack.h"
#include "game/rules/Economy.h"
#include "game/rules/Offers.h"
#include "game/rules/Wallet.h"
#include "game/shop/Shop.h"
#include "platform/core/AppContext.h"
#include "platform/core/Component.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shown.h"
#include "rewards/TimeTravelling.h"
#include "sound/SoundCues.h"

namespace {

using rc::setShown;
using rc::setText;
using rules::offers;

}  // namespace

// Shows a panel and plays its opening.
void RewardPanels::showPanel(rc::Object* panel) {
  // A view whose builder has not run holds null; the call then shows nothing.
  if (!panel) return;
  // Activated before Open() so that the opening plays on a panel that is already showing. A panel
  // without a Popup simply appears.
  panel->setActive(true);
  if (auto* popup = panel->get<Popup>()) popup->Open();
}

RewardPanels::RewardPanels(rc::Component& owner, GameState& state, MainViews& views, GameHub& hub, PanelStack& stack,
                           Shop& shop, Boost& boost)
    : owner_(owner), state_(state), views_(views), hub_(hub), stack_(stack), shop_(shop), boost_(boost) {}

// ---- Shared steps ----

void RewardPanels::FlyReward(const rc::Object* panel, bool gems) {
  // Only sound and show: the callers change the wallet themselves, so the early returns below cost
  // the player the flight but no reward.
  playCue(owner_.app(), gems ? Cue::Gems : Cue::Collect);
  const std::string& prefab = gems ? GemFlightPrefab : CoinFlightPrefab;
  const rc::Label* counter = gems ? views_.GemText : views_.MoneyText;
  if (!panel || !counter || !views_.CanvasTransform || prefab.empty() || !owner_.app().templates || !owner_.app().templates->has(prefab))
    return;
  // The flight aims at the icon beside the counter, and at the counter itself when no such icon is
  // found.
  const rc::Object* icon = counter->object().parent()->find(gems ? "GemIcon" : "CoinIcon");
  const auto* target = (icon ? *icon : counter->object()).get<rc::RectTransform>();
  const auto* start = panel->get<rc::RectTransform>();
  if (!target || !start) return;
  auto* flight = owner_.scene().instantiate(prefab, &views_.CanvasTransform->transform).get<RewardFlight>();
  if (!flight) return;
  // Both ends are taken in canvas coordinates because panel and counter have different parents.
  // Callers start the flight before closing the panel.
  flight->from = start->canvasRect().center();
  flight->to = target->canvasRect().center();
}

// Takes a gem price; when the gems are short the get-more-gems panel opens over the current one instead.
bool RewardPanels::PayGems(int price) {
  // The tap is given here, so the gem-priced buttons do not give one of their own.
  hub_.LightTap();
  // On false the caller must stop at once and grant nothing; its own panel stays open underneath,
  // ready for another try.
  if (!rules::spendGems(state_.sv, price)) {
    playCue(owner_.app(), Cue::Refused);
    OpenGetMoreGems();
    return false;
  }
  hub_.RefreshGemText();
  return true;
}

// ---- Bonus money ----

void RewardPanels::OpenBonusMoney() {
  stack_.open();
  hub_.LightTap();
  // The offer is fixed when the panel opens. The label and both payouts read this stored amount,
  // so what was shown is what is paid even if earnings change meanwhile.
  state_.bonusMoney = rules::bonusMoneyOffer(state_.sv);
  setText(views_.BonusMoneyAmount, rules::shortNumber(state_.bonusMoney));
  showPanel(views_.BonusMoneyPanel);
}

// Grants nothing yet: rt records which reward is due and video raises the request. The panel stays
// open until GetReward runs the matching handler, which closes it.
void RewardPanels::BonusMoneyButton1() {
  hub_.LightTap();
  state_.rt = rewardType::bonusMoney;
  state_.video = true;
}

// Wallet first, then the counter, then the close, and the save last, so that the stored record
// already contains the reward.
void RewardPanels::BonusMoneyButton2() {
  hub_.LightTap();
  FlyReward(views_.BonusMoneyPanel, false);
  rules::earnMoney(state_.sv, state_.bonusMoney);
  hub_.MoneyRefresh();
  CloseBonusMoneyPanel();
  hub_.SavePrefs();
}

void RewardPanels::GetBonusMoneyReward() {
  FlyReward(views_.BonusMoneyPanel, false);
  // Saturating, so a huge offer stops at the int maximum and does not wrap: with a factor of 2, an
  // offer of 1,500,000,000 would pay 2,147,483,647.
  rules::earnMoney(state_.sv, rc::mulSaturated(state_.bonusMoney, offers.bonusFactor));
  hub_.MoneyRefresh();
  CloseBonusMoneyPanel();
  hub_.SavePrefs();
}

// Must run once for each OpenBonusMoney, since every call takes one off the stack's count whether
// or not the panel is showing.
void RewardPanels::CloseBonusMoneyPanel() {
  stack_.close();
  hub_.LightTap();
  setShown(views_.BonusMoneyPanel, false);
}

// ---- Bonus gems ----

void RewardPanels::OpenBonusGem(bool isBonus) {
  // Remembers which way the panel was opened, because CloseBonusGemPanel must undo the same one:
  // the counted stack for a bonus, the gem layer's own backdrop after a video.
  state_.isGetMoreGem = !isBonus;
  if (isBonus)
    stack_.open();
  else
    setShown(views_.Background2, true);
  hub_.LightTap();
  // range(0, n) draws 0..n-1.
  state_.bonusGem = isBonus ? owner_.app().random->range(0, offers.pickupGemsMax - offers.pickupGemsMin + 1) + offers.pickupGemsMin
                     : owner_.app().random->range(0, offers.videoGemsMax - offers.videoGemsMin + 1) + offers.videoGemsMin;
  // The drawn count includes both limits: for limits 2 and 4 the draw is range(0, 3), giving 0 to
  // 2, and adding 2 gives 2 to 4.
  setText(views_.BonusGemAmount, rules::shortNumber(state_.bonusGem));
  showPanel(views_.BonusGemPanel);
}

void RewardPanels::BonusGemButton1() {
  hub_.LightTap();
  state_.rt = rewardType::bonusGem;
  state_.video = true;
}

void RewardPanels::BonusGemButton2() {
  hub_.LightTap();
  FlyReward(views_.BonusGemPanel, true);
  rules::earnGems(state_.sv, state_.bonusGem);
  hub_.RefreshGemText();
  CloseBonusGemPanel();
  hub_.SavePrefs();
}

// The video's payout: the count drawn at opening times the bonus factor, again saturating, where
// BonusGemButton2 pays the count as it stands.
void RewardPanels::GetBonusGemReward() {
  FlyReward(views_.BonusGemPanel, true);
  rules::earnGems(state_.sv, rc::mulSaturated(state_.bonusGem, offers.bonusFactor));
  hub_.RefreshGemText();
  CloseBonusGemPanel();
  hub_.SavePrefs();
}

void RewardPanels::CloseBonusGemPanel() {
  hub_.LightTap();
  // Calling stack_.close() for a panel opened uncounted would take away another panel's count and
  // could hide the shared backdrop too early.
  if (state_.isGetMoreGem)
    setShown(views_.Background2, false);
  else
    stack_.close();
  setShown(views_.BonusGemPanel, false);
}

// ---- Max speed ----

void RewardPanels::OpenMaxSpeed() {
  stack_.open();
  hub_.LightTap();
  showPanel(views_.MaxSpeedPanel);
}

void RewardPanels::MaxSpeedButton1() {
  hub_.LightTap();
  state_.rt = rewardType::maxSpeed;
  state_.video = true;
}

void RewardPanels::MaxSpeedButton2() {
  // Payment comes before the boost, so a refused price leaves speed, panel and save untouched.
  if (!PayGems(offers.maxSpeedPrice)) return;
  boost_.BoostSpeed(static_cast<float>(offers.maxSpeedSeconds));
  CloseMaxSpeedPanel();
  hub_.SavePrefs();
}

// The video's path to the same boost; no money or gems change hands here.
void RewardPanels::GetMaxSpeedReward() {
  boost_.BoostSpeed(static_cast<float>(offers.maxSpeedSeconds));
  CloseMaxSpeedPanel();
}

void RewardPanels::CloseMaxSpeedPanel() {
  stack_.close();
  hub_.LightTap();
  setShown(views_.MaxSpeedPanel, false);
}

// ---- Time travel ----

void RewardPanels::OpenTimeTravel() {
  stack_.open();
  hub_.LightTap();
  showPanel(views_.TimeTravelPanel);
}

void RewardPanels::TimeTravelButton1() {
  hub_.LightTap();
  state_.rt = rewardType::timeTravel5;
  state_.video = true;
}

void RewardPanels::TimeTravelButton2() {
  hub_.LightTap();
  state_.rt = rewardType::timeTravel30;
  state_.video = true;
}

void RewardPanels::TimeTravelButton3() {
  if (!PayGems(offers.shortTravelPrice)) return;
  TravelFor(offers.shortTravelSeconds);
  // Stores the gems just spent. The earnings are not in the wallet yet; OpenTimeTravelEarned adds
  // and saves them.
  hub_.SavePrefs();
}

void RewardPanels::TimeTravelButton4() {
  if (!PayGems(offers.longTravelPrice)) return;
  TravelFor(offers.longTravelSeconds);
  hub_.SavePrefs();
}

void RewardPanels::GetTimeTravelReward() {
  CloseTimeTravelPanel();
  OpenTimeTravelling();
}

void RewardPanels::TravelFor(int seconds) {
  playCue(owner_.app(), Cue::TimeTravel);
  // Kept in the state because the earnings are worked out only after the clock, when
  // OpenTimeTravelEarned reads it.
  state_.timeTravelSec = seconds;
  // Takes the offer off the stack. The clock that follows is not counted, and the earnings card
  // counts itself again when it opens.
  CloseTimeTravelPanel();
  OpenTimeTravelling();
}

void RewardPanels::CloseTimeTravelPanel() {
  stack_.close();
  hub_.LightTap();
  setShown(views_.TimeTravelPanel, false);
}

void RewardPanels::OpenTimeTravelling() {
  setShown(views_.TimeTravellingPanel, true);
  if (views_.TimeTravellingPanel)
    if (auto* clock = views_.TimeTravellingPanel->get<TimeTravelling>()) clock->Animate();
}

void RewardPanels::OpenTimeTravelEarned() {
  // Counted, but the clock's panel had no backdrop and this one shows none either.
  stack_.open(false);
  setShown(views_.TimeTravellingPanel, false);
  setText(views_.TravelSeconds, std::to_string(state_.timeTravelSec));
  // Computed once, so the amount shown and the amount added to the wallet are the same.
  const int earned = rules::timeTravelEarnings(state_.sv, state_.timeTravelSec);
  setText(views_.TravelEarned, rules::shortNumber(earned));
  // Paid on opening and saved below, so closing the card adds nothing more.
  rules::earnMoney(state_.sv, earned);
  hub_.MoneyRefresh();
  showPanel(views_.TimeTravelEarnedPanel);
  hub_.SavePrefs();
}

void RewardPanels::CloseOpenTimeTravelEarned() {
  FlyReward(views_.TimeTravelEarnedPanel, false);
  stack_.close();
  hub_.LightTap();
  setShown(views_.TimeTravelEarnedPanel, false);
}

// ---- Get more gems ----

void RewardPanels::OpenGetMoreGems() {
  // Does not touch the stack: this layer may lie over a counted panel, which keeps its count and
  // backdrop for when the layer goes.
  hub_.LightTap();
  setShown(views_.Background2, true);
  showPanel(views_.GetMoreGemsPanel);
}

void RewardPanels::GetMoreGemsButton() {
  hub_.LightTap();
  state_.rt = rewardType::getMoreGem;
  state_.video = true;
}

void RewardPanels::GetMoreGemsReward() {
  OpenBonusGem(false);
  CloseGetMoreGems();
}

void RewardPanels::CloseGetMoreGems() {
  hub_.LightTap();
  setShown(views_.Background2, false);
  setShown(views_.GetMoreGemsPanel, false);
}

// ---- Dispatch ----

void RewardPanels::GetReward() {
  // rt holds the choice of the last video button pressed, so a second request before the reward
  // arrives would replace the first.
  switch (state_.rt) {
    // welcome is a pointer that the constructor is not given; it must be set before a welcome
    // reward can arrive.
    case rewardType::welcome: welcome->GetWelcomeReward(); break;
    case rewardType::maxSpeed: GetMaxSpeedReward(); break;
    case rewardType::bonusGem: GetBonusGemReward(); break;
    case rewardType::bonusMoney: GetBonusMoneyReward(); break;
    case rewardType::timeTravel5: TravelFor(offers.videoTravelSeconds); break;
    case rewardType::timeTravel30: TravelFor(offers.longVideoTravelSeconds); break;
    case rewardType::upgrade: shop_.RewardUpgrade(); break;
    case rewardType::getMoreGem: GetMoreGemsReward(); break;
  }
  // Lowered for every reward type, once its handler has run.
  state_.video = false;
}

void RewardPanels::GetRewardInterstitial() {
  // An interstitial pays only for the shorter video jump. For other types it returns with the
  // request still raised, leaving it to GetReward.
  if (state_.rt != rewardType::timeTravel5) return;
  state_.video = false;
  TravelFor(offers.videoTravelSeconds);
}
