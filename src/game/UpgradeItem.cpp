/*
 * Draws one upgrade row from its level in the record and sets canBuy. A level is paid by video or
 * by money, or is the top one with nothing to buy.
 */
#include "game/UpgradeItem.h"

#include "game/GameController.h"
#include "game/rules/Economy.h"

using rules::isVideoLevel;

std::string UpgradeItem::EffectText(int num, int level) { return rules::upgradeEffectText(num, level); }

void UpgradeItem::UpdateStats() {
  const int level = gc->sv.itemsU[num];
  // Levels 2, 5 and 8 need no money, so canBuy is set without a price test, and the dot stays as
  // it was.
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
  // Video levels are left out here too, so only an affordable price lights the dot.
  if (level < maxLevel && !isVideoLevel(level) && gc->sv.money >= gc->GetItemUCost(num)) gc->notifInt[3] = true;
}
