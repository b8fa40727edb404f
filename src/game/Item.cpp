#include "game/Item.h"

#include "game/GameController.h"
#include "platform/core/Numbers.h"

namespace {

// How much of each earlier car's top level the unlock conditions ask for (conditions 1..3).
constexpr float conditionFactor[4] = {0.0f, 0.5f, 0.6666667f, 0.7692308f};

const glm::vec4 metColor{67.0f / 255.0f, 156.0f / 255.0f, 26.0f / 255.0f, 1.0f};
const glm::vec4 unmetColor{251.0f / 255.0f, 46.0f / 255.0f, 43.0f / 255.0f, 1.0f};
const glm::vec4 boughtTint{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 notBoughtTint{0.0f, 0.0f, 0.0f, 61.0f / 255.0f};

// Conditions of car n in the full refresh: every car but the first three looks three cars back.
int fullConditionCount(int n) { return n < 3 ? n : 3; }

// Conditions of car n in the dot test: the second and third car of a level only look inside their level.
int notificationConditionCount(int n) {
  if (n == 6 || n == 13) return 1;
  if (n == 7 || n == 14) return 2;
  return n < 3 ? n : 3;
}

void setShown(rc::Object* object, bool shown) {
  if (object) object->setActive(shown);
}

void setShown(rc::Component* component, bool shown) {
  if (component) component->object().setActive(shown);
}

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
  const int level = gc->sv.items[num];
  const int price = gc->GetItemCost(num, gc->sv.multiplier);
  if (level != 0)
    ShowBought(level, price);
  else
    ShowNotBought(price);
}

void Item::ShowBought(int level, int price) {
  CarImage->color = boughtTint;
  if (CarImage->object().childCount() > 0) CarImage->object().child(0).setActive(false);
  setShown(CostImage, true);
  setShown(SpeedImage, true);
  setShown(DPSText, true);
  setShown(ProgressImage->object().parent(), true);
  setShown(ButtonMoneyText, true);
  setShown(ButtonCostText, true);
  setShown(ProgressText, true);
  for (int k = 1; k <= 3; ++k) setShown(LockedText(k), false);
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
  ProgressImage->anchoredPosition = {static_cast<float>(level) * 100.0f / static_cast<float>(maxLevel) - 50.0f, 0.0f};
  ProgressText->text = gc->GetCurrentSpeed(num) + "/" + std::to_string(maxLevel) + "km/h";
  ButtonMoneyText->text = "+ " + std::to_string(gc->sv.multiplier);
  ButtonCostText->text = GameController::ReturnNum(price);
}

void Item::ShowNotBought(int price) {
  CarImage->color = notBoughtTint;
  if (CarImage->object().childCount() > 0) CarImage->object().child(0).setActive(true);
  for (int k = 1; k <= 3; ++k) setShown(LockedText(k), true);
  bool unlocked = true;
  for (int k = 1; k <= fullConditionCount(num); ++k) {
    const Item& earlier = *gc->Items[num - k];
    const int earlierLevel = gc->sv.items[num - k];
    const float needed = conditionFactor[k] * static_cast<float>(earlier.maxLevel);
    // The label shows the rounded-down need; the test uses the exact product.
    const bool met = static_cast<float>(earlierLevel) >= needed;
    unlocked = unlocked && met;
    if (rc::Label* label = LockedText(k)) {
      label->text = earlier.CarName->text + " " + std::to_string(earlierLevel) + "/" +
                    std::to_string(rc::floorToInt(needed));
      label->color = met ? metColor : unmetColor;
    }
  }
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

void Item::CheckNotification() {
  const int level = gc->sv.items[num];
  if (level >= maxLevel || num == 0) return;
  for (int k = 1; k <= notificationConditionCount(num); ++k) {
    const int needed = rc::floorToInt(conditionFactor[k] * static_cast<float>(gc->Items[num - k]->maxLevel));
    if (gc->sv.items[num - k] < needed) return;
  }
  if (gc->sv.money >= gc->GetItemCost(num, gc->sv.multiplier)) gc->notifInt[tab] = true;
}
