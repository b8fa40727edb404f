/*
 * Fills one upgrade row from the stored level and money, and raises the shop's fourth notification
 * flag when the next level can be paid for. Both refreshing methods only set that flag, so it has
 * to be cleared elsewhere before a refresh. Levels bought with a video never raise it.
 */
#include "game/shop/UpgradeItem.h"

#include "game/shop/Shop.h"
#include "game/rules/Economy.h"

using rules::isVideoLevel;

std::string UpgradeItem::EffectText(int num, int level) { return rules::upgradeEffectText(num, level); }

void UpgradeItem::UpdateStats() {
  const int level = shop->state().sv.itemsU[num];
  canBuy = rules::canBuyUpgrade(shop->state().sv, num);
  if (level < rules::upgradeTopLevel && isVideoLevel(level)) {
    ButtonCostText->object().setActive(false);
    ButtonImage->sprite = shop->view().UpgradeVideoSprite;
  } else if (level < rules::upgradeTopLevel) {
    const int price = shop->GetItemUCost(num);
    // A video level hides the price label, so a priced level has to switch it on again.
    ButtonCostText->object().setActive(true);
    if (canBuy) shop->state().notifInt[3] = true;
    ButtonImage->sprite = canBuy ? shop->view().UpgradeAvialableSprite : shop->view().UpgradeNotAvialableSprite;
    ButtonCostText->text = rules::shortNumber(price);
  } else {
    // The price label keeps its last text at the top level.
    ButtonImage->sprite = shop->view().ItemMaxSprite;
  }
  StatsText->text = EffectText(num, level);
}

void UpgradeItem::CheckNotification() {
  const int level = shop->state().sv.itemsU[num];
  if (level < rules::upgradeTopLevel && !isVideoLevel(level) && shop->state().sv.money >= shop->GetItemUCost(num)) shop->state().notifInt[3] = true;
}
