// The shop's operations: prices, purchases, the multiplier and the tabs.
#include "game/shop/Shop.h"

#include "platform/services/Devices.h"

#include "boost/Boost.h"
#include "game/GameHub.h"
#include "game/rules/Economy.h"
#include "game/rules/Wallet.h"
#include "game/shop/Item.h"
#include "game/shop/UpgradeItem.h"
#include "platform/core/Component.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/Devices.h"
#include "platform/ui/Shown.h"
#include "sound/SoundCues.h"

namespace {

using rc::setShown;

}  // namespace

Shop::Shop(rc::Component& owner, GameState& state, MainViews& views, GameHub& hub, Boost& boost)
    : owner_(owner), state_(state), views_(views), hub_(hub), boost_(boost) {}

// ---- Prices and amounts ----

int Shop::GetItemCost(int num, int plus) const { return rules::carPrice(num, state_.sv.items[num], plus).price; }

// Unlike GetItemCost, prices at the player's buy multiplier and leaves the factors behind in the
// state.
int Shop::ShownPrice(int num) {
  const rules::CarPrice price = rules::carPrice(num, state_.sv.items[num], state_.sv.multiplier);
  NotePrice(price);
  return price.price;
}

// The state's multiplier is the price's level factor, not the buy multiplier in the record. Both
// fields describe the car priced last, so another row's refresh overwrites them.
void Shop::NotePrice(const rules::CarPrice& price) {
  state_.delta = price.delta;
  state_.multiplier = price.multiplier;
}

int Shop::GetItemUCost(int num) const { return rules::upgradePrice(num, state_.sv.itemsU[num]); }

// Level 4 pays 2 x 4 + 300 = 308.
int Shop::GetCurrentDPS(int num) const { return rules::carPayout(state_.sv.items[num]); }

// The level itself serves as the speed figure.
std::string Shop::GetCurrentSpeed(int num) const { return std::to_string(state_.sv.items[num]); }

// ---- Purchases ----

void Shop::Buy(int num) {
  hub_.LightTap();
  Save& sv = state_.sv;
  if (!rules::canBuyCar(sv, num)) return playCue(owner_.app(), Cue::Refused);
  const int levelBefore = sv.items[num];
  // Cut to the levels left: car 0 at level 8 with multiplier 10 gets 2 levels, priced at 50 x 5 x
  // 2 = 500.
  state_.plus = rules::levelsAtMultiplier(sv.items[num], sv.multiplier);
  const rules::CarPrice price = rules::carPrice(num, sv.items[num], state_.plus);
  NotePrice(price);
  // The record is untouched up to here, so a failed spend leaves both money and level as they
  // were.
  if (!rules::spendMoney(sv, price.price)) return;
  // Must be read before the level goes up, since it asks whether car 0 was still unbought.
  state_.isFistHuman = num == 0 && sv.items[0] == 0;
  // Once there is progress to lose, the browser is asked to keep the page's storage under pressure.
  if (state_.isFistHuman && owner_.app().browser) owner_.app().browser->keepStorage();
  // A first purchase buys exactly one level.
  sv.items[num] = rc::addSaturated(sv.items[num], sv.items[num] > 0 ? state_.plus : 1);
  // Chosen from the level before the purchase first, so a new car gets its own cue and the
  // top-level cue is left for later purchases.
  playCue(owner_.app(), levelBefore == 0                      ? Cue::BuyCar
                        : sv.items[num] >= rules::carTopLevel ? Cue::CarMax
                                                              : Cue::CarLevel);
  // Both lists are refreshed because the money spent may put other cars and upgrades out of reach.
  UpdateItems();
  UpdateUpgrades();
  if (sv.items[num] > 0) hub_.carOpened(num, state_.isFistHuman);
  hub_.RefreshMoneyText();
  hub_.RefreshDPS();
  MoneyBurst();
  if (sv.tutorial && hub_.lessonDone(TutorialStep::firstPurchase)) sv.tutorialBought = true;
  // Comes after UpdateItems, as LevelReached reads the canBuy flags that the refresh sets.
  CheckTumans();
  hub_.SavePrefs();
}

// Decoration only: without a template or a canvas it does nothing and the purchase stands.
void Shop::MoneyBurst() {
  const rc::AppContext& app = owner_.app();
  rc::Object* canvas = views_.CanvasTransform;
  if (!app.templates || MoneyAnimPrefab.empty() || !app.templates->has(MoneyAnimPrefab) || !canvas) return;
  rc::Object& burst = owner_.scene().instantiate(MoneyAnimPrefab, &canvas->transform);
  // The pointer's pixels are scaled by deltaScreen to become a position on the canvas.
  if (auto* rect = burst.get<rc::RectTransform>()) rect->anchoredPosition = hub_.PointerPixels() * state_.deltaScreen;
}

// Either takes money and raises the level at once, or, at levels 2, 5 and 8, only records the
// upgrade and asks for a video. RewardUpgrade then finishes the second path.
void Shop::BuyUpgrade(int num) {
  hub_.LightTap();
  Save& sv = state_.sv;
  if (!rules::canBuyUpgrade(sv, num)) return playCue(owner_.app(), Cue::Refused);
  if (rules::isVideoLevel(sv.itemsU[num])) {
    // Every third level is paid by a rewarded video; the reward dispatch grants it.
    state_.upgradeToReward = num;
    state_.rt = rewardType::upgrade;
    state_.video = true;
    return;
  }
  // Upgrade 1 at level 0 costs 10000 x 4 = 40000.
  const int price = GetItemUCost(num);
  if (!rules::spendMoney(sv, price)) return playCue(owner_.app(), Cue::Refused);
  hub_.RefreshMoneyText();
  sv.itemsU[num] = rc::addSaturated(sv.itemsU[num], 1);
  playCue(owner_.app(), Cue::BuyUpgrade);
  UpdateItems();
  UpdateUpgrades();
  hub_.SavePrefs();
  // This upgrade raises the top of the speed meter, so the boost's labels have to be written
  // again.
  if (num == rules::boostLimitUpgrade) boost_.RefreshBoostLabels();
}

// Grants the upgrade BuyUpgrade recorded, without taking money. The number is checked because it
// indexes the record.
void Shop::RewardUpgrade() {
  const int num = state_.upgradeToReward;
  if (num < 0 || num >= rules::upgradeCount) return;
  // A reward that comes twice never lifts an upgrade past its top, which a stored record may not hold.
  if (state_.sv.itemsU[num] >= rules::upgradeTopLevel) return;
  state_.sv.itemsU[num] = rc::addSaturated(state_.sv.itemsU[num], 1);
  playCue(owner_.app(), Cue::BuyUpgrade);
  UpdateItems();
  UpdateUpgrades();
  hub_.RefreshMoneyText();
  hub_.SavePrefs();
  if (num == rules::boostLimitUpgrade) boost_.RefreshBoostLabels();
}

// Car prices and their canBuy flags depend on the multiplier, so the car rows are refreshed;
// upgrade prices do not use it.
void Shop::ChangeMultipliyer() {
  state_.sv.multiplier = rules::nextMultiplier(state_.sv.multiplier);
  playCue(owner_.app(), Cue::Multiplier);
  UpdateMultiplierImage();
  UpdateItems();
}

// ---- Tabs and rows ----

bool Shop::LevelReached(int level) const {
  // Reached once the car before the level's first is bought, or the first car itself can be
  // bought. Level must be at least 1, so that an earlier car exists; canBuy is as fresh as that
  // row's last full refresh.
  const int first = firstCarOfLevel(level);
  return state_.sv.items[first - 1] > 0 || views_.Items[first]->canBuy;
}

void Shop::Tab(int t) {
  Save& sv = state_.sv;
  if (sv.tutorial) return;
  hub_.LightTap();
  // A locked tab still opens, with its own cue, and UpdateTabs lays the lock message over it.
  playCue(owner_.app(), rules::lockedTabText(sv, t).empty() ? Cue::TabChange : Cue::TabLocked);
  if (t != upgradesTab) {
    hub_.showCityLevel(t);
    if (t == 0) sv.lastOpenedLevel = 0;
    // The city view follows the tab in any case, but the remembered level moves only to one that
    // has been reached.
    if (t == 1 && LevelReached(1)) sv.lastOpenedLevel = 1;
    if (t == 2 && LevelReached(2)) sv.lastOpenedLevel = 2;
  }
  // Must be set before the refreshes, which compare each row with tabNum to choose between a full
  // update and a dot check.
  state_.tabNum = t;
  UpdateItems();
  UpdateUpgrades();
  UpdateTabs(t);
}

void Shop::UpdateTabs(int t) {
  for (int i = 0; i < shopTabCount; ++i) setShown(views_.ScrollPanels[i], i == t);
  // A stored level outside the four tabs leaves the highlight where it is.
  if (views_.SelectedTab && t >= 0 && t < shopTabCount) {
    views_.SelectedTab->anchoredPosition = {shopTabs[t].x, shopTabY};
    views_.SelectedTab->sizeDelta = {shopTabs[t].width, shopTabHeight};
  }
  for (int i = 0; i < shopTabCount; ++i)
    if (views_.TabText[i]) views_.TabText[i]->color = i == t ? selectedTabText : normalTabText;
  // An empty text means the tab is open, so the same string decides whether the cover shows and
  // what it says.
  const std::string lockText = rules::lockedTabText(state_.sv, t);
  if (!views_.Locked2) return;
  views_.Locked2->setActive(!lockText.empty());
  if (!lockText.empty()) rc::setText(views_.LockedText, lockText);
}

// Only hides: once a level is reached, nothing here brings its Tuman back.
void Shop::CheckTumans() {
  if (LevelReached(1)) setShown(views_.Tuman2, false);
  if (LevelReached(2)) setShown(views_.Tuman3, false);
}

void Shop::UpdateMultiplierImage() {
  rc::Image* image = views_.MultplierImage;
  if (!image) return;
  switch (state_.sv.multiplier) {
    case 1: image->sprite = views_.MultiplierSprites[0]; break;
    case 10: image->sprite = views_.MultiplierSprites[1]; break;
    case 50: image->sprite = views_.MultiplierSprites[2]; break;
    case 100: image->sprite = views_.MultiplierSprites[3]; break;
    // An unlisted multiplier keeps the current picture, just as nextMultiplier keeps the value.
    default: break;
  }
}

void Shop::UpdateItems() {
  std::array<bool, shopTabCount>& dots = state_.notifInt;
  // Cleared first because rows can only raise a dot. The upgrades' dot is left to UpdateUpgrades.
  dots[0] = dots[1] = dots[2] = false;
  for (int n = 0; n < carCount; ++n) {
    // With the upgrades tab open no car matches, so every car row runs just the dot check.
    if (cityLevelOf(n) == state_.tabNum)
      views_.Items[n]->UpdateStats();
    else
      views_.Items[n]->CheckNotification();
  }
  // The open tab shows no dot, as its rows are already in view.
  for (int i = 0; i < levelCount; ++i) setShown(views_.Notifications[i], i != state_.tabNum && dots[i]);
}

void Shop::UpdateUpgrades() {
  // Cleared before the rows run, so a dot from an earlier refresh does not linger.
  state_.notifInt[upgradesTab] = false;
  for (UpgradeItem* row : views_.ItemsU) {
    if (state_.tabNum == upgradesTab)
      row->UpdateStats();
    else
      row->CheckNotification();
  }
  setShown(views_.Notifications[upgradesTab], state_.tabNum != upgradesTab && state_.notifInt[upgradesTab]);
}
