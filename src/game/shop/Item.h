#pragma once
// One car row of the shop: shows the car's state, price, figures and unlock conditions (the rules are in
// game/rules/Economy) and keeps the canBuy gate.
#include <string>
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

class Shop;

class Item : public rc::Component {
public:
  // The shop the row belongs to.
  Shop* shop = nullptr;
  rc::Image* CarImage = nullptr;
  // The lock over the car's picture while it is not bought.
  rc::Object* Lock = nullptr;
  rc::Label* CarName = nullptr;
  int num = 0;
  int tab = 0;
  rc::Image* ButtonImage = nullptr;
  rc::Label* ButtonMoneyText = nullptr;
  rc::Label* ButtonCostText = nullptr;
  rc::Object* CostImage = nullptr;
  rc::Object* SpeedImage = nullptr;
  rc::Label* DPSText = nullptr;
  rc::Label* ProgressText = nullptr;
  rc::RectTransform* ProgressImage = nullptr;
  rc::Label* LockedText1 = nullptr;
  rc::Label* LockedText2 = nullptr;
  rc::Label* LockedText3 = nullptr;
  bool canBuy = false;

  // Full refresh of the row (the tab on screen).
  void UpdateStats();
  // Only decides whether the row lights its tab's dot (the other tabs).
  void CheckNotification();

private:
  // The label of unlock condition k (1..3), null when the row has none.
  rc::Label* LockedText(int k) const;
  void ShowBought(int level, int price);
  void ShowNotBought(int price);
};
