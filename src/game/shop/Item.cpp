/*
 * Draws one car row from the shop's record and raises its tab's dot. UpdateStats settles the price
 * and canBuy, then hands over to the bought or the not-bought layout, and each layout sets the
 * visibility of what the other one uses, since a purchase moves a row between them.
 * CheckNotification leaves the widgets alone. Dots are only raised here, so Shop::UpdateItems has
 * to clear them before it runs the rows.
 */
#include "game/shop/Item.h"

#include "game/shop/Shop.h"
#include "game/rules/Economy.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Shown.h"

namespace {

const glm::vec4 metColor{67.0f / 255.0f, 156.0f / 255.0f, 26.0f / 255.0f, 1.0f};
const glm::vec4 unmetColor{251.0f / 255.0f, 46.0f / 255.0f, 43.0f / 255.0f, 1.0f};
const glm::vec4 boughtTint{1.0f, 1.0f, 1.0f, 1.0f};
// Black at low opacity turns the car's picture into a faint silhouette.
const glm::vec4 notBoughtTint{0.0f, 0.0f, 0.0f, 61.0f / 255.0f};

using rc::setShown;

}  // namespace

rc::Label* Item::LockedText(int k) const {
  switch (k) {
    case 1: return LockedText1;
    case 2: return LockedText2;
    case 3: return LockedText3;
    default: return nullptr;
  }
}

void Item::UpdateStats() {
  const int level = shop->state().sv.items[num];
  const int price = shop->ShownPrice(num);
  // Set before either layout runs, as both pick the button's sprite and the dot from it.
  canBuy = rules::canBuyCar(shop->state().sv, num);
  if (level != 0)
    ShowBought(level, price);
  else
    ShowNotBought(price);
}

void Item::ShowBought(int level, int price) {
  CarImage->color = boughtTint;
  setShown(Lock, false);
  setShown(CostImage, true);
  setShown(SpeedImage, true);
  setShown(DPSText, true);
  setShown(ProgressImage->object().parent(), true);
  setShown(ButtonMoneyText, true);
  setShown(ButtonCostText, true);
  setShown(ProgressText, true);
  for (int k = 1; k <= 3; ++k) setShown(LockedText(k), false);
  if (level < rules::carTopLevel) {
    if (canBuy) shop->state().notifInt[tab] = true;
    ButtonImage->sprite = canBuy ? shop->view().ItemAvialableSprite : shop->view().ItemNotAvialableSprite;
  } else {
    // At the top level nothing is left to buy, so the button keeps its sprite and loses both
    // texts.
    ButtonImage->sprite = shop->view().ItemMaxSprite;
    setShown(ButtonMoneyText, false);
    setShown(ButtonCostText, false);
  }
  DPSText->text = rules::shortNumber(shop->GetCurrentDPS(num)) + "/sec";
  // Slides the bar from -50 at level 0 to 50 at the top level; level 4 puts it at -10.
  ProgressImage->anchoredPosition = {static_cast<float>(level) * 100.0f / static_cast<float>(rules::carTopLevel) - 50.0f, 0.0f};
  ProgressText->text = shop->GetCurrentSpeed(num) + "/" + std::to_string(rules::carTopLevel) + "km/h";
  ButtonMoneyText->text = "+ " + std::to_string(shop->state().sv.multiplier);
  ButtonCostText->text = rules::shortNumber(price);
}

void Item::ShowNotBought(int price) {
  CarImage->color = notBoughtTint;
  setShown(Lock, true);
  for (int k = 1; k <= 3; ++k) setShown(LockedText(k), true);
  const rules::UnlockConditions conditions = rules::unlockConditions(shop->state().sv, num);
  const bool unlocked = rules::unlocked(conditions);
  // Label 1 belongs to the car just before this one. Car 1 has a single condition, and car 0 has
  // none and so counts as unlocked.
  for (int i = 0; i < conditions.count; ++i) {
    const rules::UnlockCondition& c = conditions.list[i];
    // The label shows the rounded-down need; the rule tests the exact one.
    if (rc::Label* label = LockedText(i + 1)) {
      // The name is read from the earlier car's own row, so the view's Items must be filled before
      // a refresh.
      label->text = shop->view().Items[c.car]->CarName->text + " " + std::to_string(c.level) + "/" +
                    std::to_string(rc::floorToInt(c.needed));
      label->color = c.met ? metColor : unmetColor;
    }
  }
  // Becoming unlocked lights the dot even when the money is still short.
  if (unlocked) shop->state().notifInt[tab] = true;
  ButtonImage->sprite = shop->view().ItemLockedSprite;
  if (unlocked) {
    setShown(ButtonMoneyText, true);
    setShown(ButtonCostText, true);
    if (canBuy) shop->state().notifInt[tab] = true;
    ButtonImage->sprite = canBuy ? shop->view().ItemAvialableSprite : shop->view().ItemNotAvialableSprite;
    ButtonMoneyText->text = "BUY";
    ButtonCostText->text = rules::shortNumber(price);
  } else {
    setShown(ButtonMoneyText, false);
    setShown(ButtonCostText, false);
  }
  setShown(CostImage, false);
  setShown(SpeedImage, false);
  setShown(DPSText, false);
  setShown(ProgressImage->object().parent(), false);
  setShown(ProgressText, false);
}

// Leaves canBuy as the last full refresh set it, which matters to Shop::LevelReached.
void Item::CheckNotification() {
  const int level = shop->state().sv.items[num];
  // A row at its top level, car 0 and a car still locked raise no dot from another tab.
  if (level >= rules::carTopLevel || num == 0 || !rules::unlockedForDot(shop->state().sv, num)) return;
  if (shop->state().sv.money >= shop->ShownPrice(num)) shop->state().notifInt[tab] = true;
}
