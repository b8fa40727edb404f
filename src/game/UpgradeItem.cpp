#include "game/UpgradeItem.h"

#include "game/GameController.h"
#include "platform/core/Numbers.h"

namespace {

// Every third level (2, 5, 8, ...) is paid by a rewarded video.
bool isVideoLevel(int level) { return level % 3 == 2; }

}  // namespace

std::string UpgradeItem::EffectText(int num, int level) {
  switch (num) {
    case 0: return "Current population is: " + std::to_string(10 * level + 10) + "%";
    case 1: return "Current speed of humans is: " + std::to_string(level + 5) + "km/h";
    case 2: return "Current offline limit is: " + std::to_string(10 * level + 10) + "%";
    case 3: return "Current offline limit is: " + rc::pad2(level + 1) + ":00:00";
    case 4: return "Current limit of boost is: " + rc::fixed1(static_cast<float>(level) * 0.1f + 2.0f);
    default: return {};
  }
}

void UpgradeItem::UpdateStats() {
  const int level = gc->sv.itemsU[num];
  if (level < maxLevel && isVideoLevel(level)) {
    ButtonCostText->object().setActive(false);
    ButtonImage->sprite = gc->UpgradeVideoSprite;
    canBuy = true;
  } else if (level < maxLevel) {
    const int price = gc->GetItemUCost(num);
    ButtonCostText->object().setActive(true);
    canBuy = gc->sv.money >= price;
    if (canBuy) gc->notifInt[3] = true;
    ButtonImage->sprite = canBuy ? gc->UpgradeAvialableSprite : gc->UpgradeNotAvialableSprite;
    ButtonCostText->text = GameController::ReturnNum(price);
  } else {
    // The price label keeps its last text at the top level.
    ButtonImage->sprite = gc->ItemMaxSprite;
    canBuy = false;
  }
  StatsText->text = EffectText(num, level);
}

void UpgradeItem::CheckNotification() {
  const int level = gc->sv.itemsU[num];
  if (level < maxLevel && !isVideoLevel(level) && gc->sv.money >= gc->GetItemUCost(num)) gc->notifInt[3] = true;
}
