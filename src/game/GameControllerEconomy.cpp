// Prices, payouts and purchases of the game controller.
#include "city/Bucks.h"
#include "city/Car.h"
#include "city/Human.h"
#include "game/GameController.h"
#include "game/Item.h"
#include "game/UpgradeItem.h"
#include "game/rules/Economy.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/Devices.h"
#include "rewards/BonusMoney.h"
#include "sound/CitySound.h"
#include "sound/SoundCues.h"
#include "tutorial/Tutorial.h"

namespace {

constexpr int generatedMoney = 10000000;

// The effects ask this first, so a scene without the template skips the label or burst while the
// money still changes.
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
  // More than a query: delta and multiplier are overwritten with the values of the row asked about
  // last.
  const rules::CarPrice price = rules::carPrice(num, sv.items[num], plus);
  delta = price.delta;
  multiplier = price.multiplier;
  return price.price;
}

int GameController::GetItemUCost(int num) { return rules::upgradePrice(num, sv.itemsU[num]); }

// Both the label over a paying car and the money added by GetCarMoney use this amount, so they
// agree.
int GameController::GetCurrentDPS(int num) { return rules::carPayout(sv.items[num]); }

std::string GameController::GetCurrentSpeed(int num) { return std::to_string(sv.items[num]); }

std::string GameController::ReturnNum(int n) { return rules::shortNumber(n); }

// ---- Purchases ----

void GameController::Buy(int num) {
  LightTap();
  Item& row = *Items[num];
  if (!row.canBuy) return playCue(app(), Cue::Refused);
  // Kept from before the purchase, because the cue below tells a new car from a further level by
  // it.
  const int levelBefore = sv.items[num];
  plus = rules::levelsAtMultiplier(sv.items[num], sv.multiplier);
  // The price is worked out from the level still held, so the money has to be taken before the
  // level is raised.
  sv.money = rc::subSaturated(sv.money, GetItemCost(num, plus));
  // True just for the very first purchase of car 0. It too must be read before the level changes,
  // since afterwards the level is no longer 0.
  isFistHuman = num == 0 && sv.items[0] == 0;
  // A first purchase buys exactly one level.
  sv.items[num] = rc::addSaturated(sv.items[num], sv.items[num] > 0 ? plus : 1);
  playCue(app(), levelBefore == 0                 ? Cue::BuyCar
                 : sv.items[num] >= rules::carTopLevel ? Cue::CarMax
                                                 : Cue::CarLevel);
  UpdateItems();
  UpdateUpgrades();
  Car* car = cars[num];
  // Later levels of a car already on the road skip this block; it runs when a purchase finds the
  // car still closed.
  if (car && !car->opened && sv.items[num] > 0) {
    car->Open();
    car->Bounce();
    // The very first car uses the passenger the scene already holds and clears its flag, so no
    // second one is made. Other newly opened cars get a passenger walking to them.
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
    // The pointer is in screen pixels and the burst is placed in canvas units, hence the factor.
    if (auto* rect = burst.get<rc::RectTransform>()) rect->anchoredPosition = PointerPixels() * deltaScreen;
  }
  // Lesson state 0 waits for a purchase. tutorialBought is part of the record, so it is set before
  // SavePrefs below.
  if (sv.tutorial && tutorial && tutorial->state == 0) {
    tutorial->NextState();
    sv.tutorialBought = true;
  }
  CheckTumans();
  SavePrefs();
}

void GameController::BuyUpgrade(int num) {
  LightTap();
  if (!ItemsU[num]->canBuy) return playCue(app(), Cue::Refused);
  // A video level costs no money: the method leaves here with the level unchanged, and
  // RewardUpgrade raises it once GetReward runs.
  if (rules::isVideoLevel(sv.itemsU[num])) {
    // Every third level is paid by a rewarded video; the reward dispatch grants it.
    upgradeToReward = num;
    rt = rewardType::upgrade;
    video = true;
    return;
  }
  const int price = GetItemUCost(num);
  // Money equal to the price is enough; a shorter sum is refused before anything changes.
  if (sv.money < price) return playCue(app(), Cue::Refused);
  sv.money = rc::subSaturated(sv.money, price);
  RefreshMoneyText();
  sv.itemsU[num] = rc::addSaturated(sv.itemsU[num], 1);
  playCue(app(), Cue::BuyUpgrade);
  UpdateItems();
  UpdateUpgrades();
  SavePrefs();
  // The labels read the limit from the record, so they are refreshed after the level has gone up.
  if (num == rules::boostLimitUpgrade) RefreshBoostLabels();
}

void GameController::RewardUpgrade() {
  // Outside 0 to 4 there is no upgrade row to raise, so nothing is granted, played or stored.
  if (upgradeToReward < 0 || upgradeToReward >= 5) return;
  sv.itemsU[upgradeToReward] = rc::addSaturated(sv.itemsU[upgradeToReward], 1);
  playCue(app(), Cue::BuyUpgrade);
  UpdateItems();
  UpdateUpgrades();
  RefreshMoneyText();
  SavePrefs();
  if (upgradeToReward == rules::boostLimitUpgrade) RefreshBoostLabels();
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
  // From half the meter up, a payout shows two labels, the second with its time set to -0.33 to
  // hold it apart from the first. The money is still added once, in GetCarMoney.
  if (speed < 0.5f) return;
  rc::Object& second = scene().instantiate(CarBucksPrefab);
  if (auto* bucks = second.get<Bucks>()) {
    bucks->pos = {at.x, at.z};
    bucks->time = -0.33f;
  }
}

void GameController::GetCarMoney(int num) {
  // Only cars of the city level on show get a label and a clink. Cars elsewhere pay just the same,
  // in silence.
  if (getLevel(num) == tabNum) {
    MakeCarBucks(num);
    if (citySound) citySound->Clink();
  }
  // The sum stops at the largest number instead of wrapping round to a negative one.
  sv.money = rc::addSaturated(sv.money, GetCurrentDPS(num));
  UpdateItems();
  UpdateUpgrades();
  RefreshMoneyText();
  SavePrefs();
}

void GameController::ChangeMultipliyer() {
  sv.multiplier = rules::nextMultiplier(sv.multiplier);
  playCue(app(), Cue::Multiplier);
  UpdateMultiplierImage();
  // The rows are redone because the multiplier decides how many levels a purchase takes, and so
  // its price.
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
