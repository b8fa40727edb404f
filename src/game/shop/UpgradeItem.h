#pragma once
// One upgrade row of the shop: price or video level, the effect text and the canBuy gate.
#include <string>
#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"

class Shop;

class UpgradeItem : public rc::Component {
public:
  // The shop the row belongs to.
  Shop* shop = nullptr;
  int num = 0;
  rc::Image* ButtonImage = nullptr;
  rc::Label* ButtonCostText = nullptr;
  rc::Label* StatsText = nullptr;
  bool canBuy = false;

  // Full refresh of the row (the upgrades tab on screen).
  void UpdateStats();
  // Only decides whether the row lights the upgrades tab's dot.
  void CheckNotification();
  // The effect line of upgrade num at a level.
  static std::string EffectText(int num, int level);
};
