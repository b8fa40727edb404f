/*
 * Draws one car row of the shop from the controller's record and decides whether its button may
 * buy. A full refresh splits on the car's level: zero shows the lock and the unlock conditions,
 * anything else the figures and progress. Both paths set canBuy and may light the tab's dot in
 * gc->notifInt, while the lighter check touches only the dot. The dots are only ever raised here,
 * so clearing them before a round of refreshes is up to the caller.
 */
#include "game/Item.h"

#include "game/GameController.h"
#include "game/rules/Economy.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Shown.h"

namespace {

const glm::vec4 metColor{67.0f / 255.0f, 156.0f / 255.0f, 26.0f / 255.0f, 1.0f};
const glm::vec4 unmetColor{251.0f / 255.0f, 46.0f / 255.0f, 43.0f / 255.0f, 1.0f};
const glm::vec4 boughtTint{1.0f, 1.0f, 1.0f, 1.0f};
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

// The price is computed for the current buy multiplier, so the row needs another refresh whenever
// money, levels or that multiplier change.
void Item::UpdateStats() {
  const int level = gc->sv.items[num];
  const int price = gc->GetItemCost(num, gc->sv.multiplier);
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
  // At the top level there is nothing left to buy: canBuy drops whatever the money, and both
  // button labels are hidden, although their texts are still written below.
  if (level < maxLevel) {
    canBuy = gc->sv.money >= price;
    if (canBuy) gc->notifInt[tab] = true;
    ButtonImage->sprite = canBuy ? gc->ItemAvialableSprite : gc->ItemNotAvialableSprite;
  } else {
    canBuy = false;
    ButtonImage->sprite = gc->ItemMaxSprite;
    setShown(ButtonMoneyText, false);
    setShown(ButtonCostText, false);
  }
  DPSText->text = GameController::ReturnNum(gc->GetCurrentDPS(num)) + "/sec";
  // Maps the level to an offset from -50 to 50: with maxLevel 10, level 4 gives 4 * 100 / 10 - 50
  // = -10, and level 10 gives 50.
  ProgressImage->anchoredPosition = {static_cast<float>(level) * 100.0f / static_cast<float>(maxLevel) - 50.0f, 0.0f};
  ProgressText->text = gc->GetCurrentSpeed(num) + "/" + std::to_string(maxLevel) + "km/h";
  ButtonMoneyText->text = "+ " + std::to_string(gc->sv.multiplier);
  ButtonCostText->text = GameController::ReturnNum(price);
}

void Item::ShowNotBought(int price) {
  CarImage->color = notBoughtTint;
  setShown(Lock, true);
  for (int k = 1; k <= 3; ++k) setShown(LockedText(k), true);
  const rules::UnlockConditions conditions = rules::unlockConditions(gc->sv, num);
  const bool unlocked = rules::unlocked(conditions);
  // Cars 0 to 2 have fewer than three conditions, so their remaining labels keep the text they
  // had.
  for (int i = 0; i < conditions.count; ++i) {
    const rules::UnlockCondition& c = conditions.list[i];
    // The label shows the rounded-down need; the rule tests the exact one.
    if (rc::Label* label = LockedText(i + 1)) {
      label->text = gc->Items[c.car]->CarName->text + " " + std::to_string(c.level) + "/" +
                    std::to_string(rc::floorToInt(c.needed));
      // Colour follows the exact need: for 6.67 the label asks for 6, yet level 6 stays in
      // unmetColor and level 7 is the first to be met.
      label->color = c.met ? metColor : unmetColor;
    }
  }
  // Being unlocked is enough to light the dot here, even when the money is short.
  if (unlocked) gc->notifInt[tab] = true;
  ButtonImage->sprite = gc->ItemLockedSprite;
  if (unlocked) {
    setShown(ButtonMoneyText, true);
    setShown(ButtonCostText, true);
    canBuy = gc->sv.money >= price;
    if (canBuy) gc->notifInt[tab] = true;
    ButtonImage->sprite = canBuy ? gc->ItemAvialableSprite : gc->ItemNotAvialableSprite;
    ButtonMoneyText->text = "BUY";
    ButtonCostText->text = GameController::ReturnNum(price);
  } else {
    setShown(ButtonMoneyText, false);
    setShown(ButtonCostText, false);
    canBuy = false;
  }
  setShown(CostImage, false);
  setShown(SpeedImage, false);
  setShown(DPSText, false);
  setShown(ProgressImage->object().parent(), false);
  setShown(ProgressText, false);
}

// Unlike the full refresh, this needs both the unlock and the money, and it skips car 0. The
// unlock test rounds the needs down.
void Item::CheckNotification() {
  const int level = gc->sv.items[num];
  if (level >= maxLevel || num == 0 || !rules::unlockedForDot(gc->sv, num)) return;
  if (gc->sv.money >= gc->GetItemCost(num, gc->sv.multiplier)) gc->notifInt[tab] = true;
}
