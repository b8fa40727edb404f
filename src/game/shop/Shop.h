#pragma once
// The shop: its four tabs, the car rows and the upgrade rows, and the operations a player reaches from it (buy,
// upgrade, the buy multiplier, the tabs). The rules it applies are plain functions in game/rules.
#include <string>

#include "game/GameState.h"
#include "game/rules/Economy.h"
#include "game/views/MainViews.h"

class GameHub;
class Boost;

namespace rc {
class Component;
}

class Shop {
public:
  Shop(rc::Component& owner, GameState& state, MainViews& views, GameHub& hub, Boost& boost);

  // The template of the money burst at the pointer after a purchase.
  std::string MoneyAnimPrefab;

  // What the rows read: the state and the shop's widgets.
  const GameState& state() const { return state_; }
  GameState& state() { return state_; }
  const ShopView& view() const { return views_; }

  // Buys levels of car num at the current multiplier, if affordable.
  void Buy(int num);
  // Buys the next level of upgrade num, or asks for a video on every third level.
  void BuyUpgrade(int num);
  // Grants the level of the upgrade that waited for its video.
  void RewardUpgrade();
  // Steps the buy multiplier 1, 10, 50, 100, 1.
  void ChangeMultipliyer();
  // Shows tab t: its list, its highlight and the dots of the others.
  void Tab(int t);
  // Moves the highlight and the tab labels' colours to tab t.
  void UpdateTabs(int t);
  // Refreshes every car row and the dots of the city tabs.
  void UpdateItems();
  // Refreshes every upgrade row and the upgrades tab's dot.
  void UpdateUpgrades();
  // Shows the sprite of the current buy multiplier.
  void UpdateMultiplierImage();
  // Hides the fog over a level once it has a car or its first car can be bought.
  void CheckTumans();
  // City level 1 or 2 is in reach: the last car of the level below is bought, or the level's first car can be.
  bool LevelReached(int level) const;

  // The price of plus levels of car num from its current level.
  int GetItemCost(int num, int plus) const;
  // The price a row shows, of the levels the buy multiplier names; the state keeps its level factor and ratio.
  int ShownPrice(int num);
  // The price of the next level of upgrade num.
  int GetItemUCost(int num) const;
  // What car num pays per payout at its level.
  int GetCurrentDPS(int num) const;
  // Car num's level as the row's speed text.
  std::string GetCurrentSpeed(int num) const;

private:
  // Keeps the level factor and ratio of the last car price shown or paid (gc.multiplier and gc.delta).
  void NotePrice(const rules::CarPrice& price);
  // The burst of coins at the pointer after a purchase.
  void MoneyBurst();
  // The level of an upgrade went up: rows, labels and the stored record follow.
  void UpgradeRaised(int num);

  rc::Component& owner_;
  GameState& state_;
  MainViews& views_;
  GameHub& hub_;
  Boost& boost_;
};
