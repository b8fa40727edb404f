// Prices, payouts and purchases of the game controller.
#include <cmath>
#include <cstdint>

#include "city/Bucks.h"
#include "city/Car.h"
#include "city/Human.h"
#include "game/GameController.h"

#include "tutorial/Tutorial.h"
#include "game/Item.h"
#include "game/UpgradeItem.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/Devices.h"
#include "rewards/BonusMoney.h"
#include "tutorial/Tutorial.h"


namespace {

// Base price of each upgrade level; later levels all cost the last entry.
constexpr int upgradeBase[10] = {10000, 20000, 50000, 50000, 100000, 500000, 500000, 1000000, 5000000, 10000000};
constexpr int upgradeBaseAbove = 20000000;
constexpr int upgradeFactor[5] = {1, 4, 3, 2, 5};

constexpr int generatedMoney = 10000000;

bool hasTemplate(const rc::AppContext& app, const std::string& name) {
  return app.templates && !name.empty() && app.templates->has(name);
}

// The text of a floating label: "+" and the short amount.
std::string plusAmount(int amount) {
  std::string text = "+";
  text += GameController::ReturnNum(amount);
  return text;
}

}  // namespace

// ---- Prices and amounts ----

int GameController::GetItemCost(int num, int plus) {
  const int level = sv.items[num];
  delta = static_cast<float>(level) / static_cast<float>(Items[num]->maxLevel);
  multiplier = delta * 5.0f + 1.0f;
  const float f = level == 0 ? 1.0f : multiplier * static_cast<float>(plus);
  const float price = std::pow(1.5f, static_cast<float>(num)) * 50.0f * f;
  return rc::floorToInt(price);
}

int GameController::GetItemUCost(int num) {
  const int level = sv.itemsU[num];
  const int base = level >= 0 && level <= 9 ? upgradeBase[level] : upgradeBaseAbove;
  return base * upgradeFactor[num];
}

int GameController::GetCurrentDPS(int num) { return rc::addSaturated(rc::mulSaturated(2, sv.items[num]), 300); }

std::string GameController::GetCurrentSpeed(int num) { return std::to_string(sv.items[num]); }

std::string GameController::ReturnNum(int n) {
  if (n >= 1000000000) return rc::fixed3(static_cast<float>(n) / 1000000000.0f) + "b";
  if (n >= 1000000) {
    const std::string millions = rc::fixed3(static_cast<float>(n) / 1000000.0f);
    // Just under a billion rounds up to a thousand millions, which the player reads as a billion.
    if (millions != "1000.000") return millions + "m";
    return rc::fixed3(static_cast<float>(n) / 1000000000.0f) + "b";
  }
  if (n >= 1000) return rc::fixed3(static_cast<float>(n) / 1000.0f) + "k";
  return std::to_string(n);
}

// ---- Purchases ----

void GameController::Buy(int num) {
  LightTap();
  Item& row = *Items[num];
  if (!row.canBuy) return;
  plus = sv.multiplier;
  // Never past the top level.
  if (static_cast<int64_t>(sv.items[num]) + plus > row.maxLevel) plus = row.maxLevel - sv.items[num];
  sv.money = rc::subSaturated(sv.money, GetItemCost(num, plus));
  isFistHuman = num == 0 && sv.items[0] == 0;
  // A first purchase buys exactly one level.
  sv.items[num] = rc::addSaturated(sv.items[num], sv.items[num] > 0 ? plus : 1);
  UpdateItems();
  UpdateUpgrades();
  Car* car = cars[num];
  if (car && !car->opened && sv.items[num] > 0) {
    car->Open();
    car->Bounce();
    if (isFistHuman) {
      if (FirstHuman) FirstHuman->isFistHuman = false;
    } else {
      GenerateHuman(0, num, num == 0);
    }
  }
  RefreshMoneyText();
  RefreshDPS();
  if (hasTemplate(app(), MoneyAnimPrefab) && CanvasTransform) {
    rc::Object& burst = scene().instantiate(MoneyAnimPrefab, &CanvasTransform->transform);
    if (auto* rect = burst.get<rc::RectTransform>()) rect->anchoredPosition = PointerPixels() * deltaScreen;
  }
  if (sv.tutorial && tutorial && tutorial->state == 0) {
    tutorial->NextState();
    sv.tutorialBought = true;
  }
  CheckTumans();
  SavePrefs();
}

void GameController::BuyUpgrade(int num) {
  LightTap();
  if (!ItemsU[num]->canBuy) return;
  if (sv.itemsU[num] % 3 == 2) {
    // Every third level is paid by a rewarded video; the reward dispatch grants it.
    upgradeToReward = num;
    rt = rewardType::upgrade;
    video = true;
    return;
  }
  const int price = GetItemUCost(num);
  if (sv.money < price) return;
  sv.money = rc::subSaturated(sv.money, price);
  RefreshMoneyText();
  sv.itemsU[num] = rc::addSaturated(sv.itemsU[num], 1);
  UpdateItems();
  UpdateUpgrades();
  SavePrefs();
  if (num == 4) RefreshBoostLabels();
}

void GameController::RewardUpgrade() {
  if (upgradeToReward < 0 || upgradeToReward >= 5) return;
  sv.itemsU[upgradeToReward] = rc::addSaturated(sv.itemsU[upgradeToReward], 1);
  UpdateItems();
  UpdateUpgrades();
  RefreshMoneyText();
  SavePrefs();
  if (upgradeToReward == 4) RefreshBoostLabels();
}

// The meter and the boost-limit label follow every level of the boost-limit upgrade.
void GameController::RefreshBoostLabels() {
  UpdateShkala();
  UpdateBoostLimit();
}

// ---- Payouts and grants ----

void GameController::MakeCarBucks(int num) {
  if (!hasTemplate(app(), CarBucksPrefab) || !cars[num]) return;
  const glm::vec3 at = cars[num]->transform().position();
  rc::Object& first = scene().instantiate(CarBucksPrefab);
  if (auto* bucks = first.get<Bucks>()) bucks->pos = {at.x, at.z};
  if (first.childCount() > 1)
    if (auto* text = first.child(1).get<rc::TextMesh>()) text->text = plusAmount(GetCurrentDPS(num));
  if (speed < 0.5f) return;
  rc::Object& second = scene().instantiate(CarBucksPrefab);
  if (auto* bucks = second.get<Bucks>()) {
    bucks->pos = {at.x, at.z};
    bucks->time = -0.33f;
  }
}

void GameController::GetCarMoney(int num) {
  if (getLevel(num) == tabNum) MakeCarBucks(num);
  sv.money = rc::addSaturated(sv.money, GetCurrentDPS(num));
  UpdateItems();
  UpdateUpgrades();
  RefreshMoneyText();
  SavePrefs();
}

void GameController::ChangeMultipliyer() {
  switch (sv.multiplier) {
    case 1: sv.multiplier = 10; break;
    case 10: sv.multiplier = 50; break;
    case 50: sv.multiplier = 100; break;
    case 100: sv.multiplier = 1; break;
    default: break;
  }
  UpdateMultiplierImage();
  UpdateItems();
}

void GameController::GenerateMoey() {
  sv.money = rc::addSaturated(sv.money, generatedMoney);
  if (hasTemplate(app(), BonusMoneyPrefab) && Generation) {
    rc::Object& label = scene().instantiate(BonusMoneyPrefab, &Generation->transform);
    if (auto* bonus = label.get<BonusMoney>(); bonus && bonus->text) bonus->text->text = plusAmount(generatedMoney);
  }
  UpdateItems();
  UpdateUpgrades();
  RefreshMoneyText();
  SavePrefs();
}
