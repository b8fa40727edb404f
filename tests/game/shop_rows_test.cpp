// Car and upgrade rows: states, unlock conditions, colours and the tab dots.
#include <gtest/gtest.h>

#include "MainGame.h"
#include "city/Car.h"
#include "city/CarTable.h"
#include "city/CityArt.h"

using ridecity::test::MainGame;

namespace {

// The green of a met condition and the red of an unmet one, as byte values over 255. The tests
// compare them exactly, with no tolerance.
const glm::vec4 met{67.0f / 255.0f, 156.0f / 255.0f, 26.0f / 255.0f, 1.0f};
const glm::vec4 unmet{251.0f / 255.0f, 46.0f / 255.0f, 43.0f / 255.0f, 1.0f};

bool shown(const rc::Component* c) { return c->object().activeInHierarchy(); }

}  // namespace

// A new game has 50 and the first car costs 50, so this also shows that having exactly the price
// is enough to buy.
TEST(ShopRows, NewGameShowsTheFirstCarBuyableAndTheRestLocked) {
  MainGame g;
  Item& first = g.row(0);
  EXPECT_EQ(first.ButtonMoneyText->text, "BUY");
  EXPECT_EQ(first.ButtonCostText->text, "50");
  EXPECT_EQ(first.ButtonImage->sprite, "ItemAvialableSprite");
  EXPECT_TRUE(first.canBuy);
  // A car not yet bought is drawn as a faint black shape; once bought its picture turns to plain
  // white tint, as BoughtCarShowsLevelEarningsAndMultiplier checks.
  EXPECT_EQ(first.CarImage->color, glm::vec4(0.0f, 0.0f, 0.0f, 61.0f / 255.0f));
  EXPECT_FALSE(shown(first.DPSText));
  for (int n = 1; n <= 4; ++n) {
    Item& row = g.row(n);
    EXPECT_FALSE(row.canBuy) << n;
    EXPECT_EQ(row.ButtonImage->sprite, "ItemLockedSprite") << n;
    EXPECT_FALSE(shown(row.ButtonCostText)) << n;
    EXPECT_EQ(row.LockedText1->color, unmet) << n;
  }
  EXPECT_EQ(g.row(1).LockedText1->text, g.row(0).CarName->text + " 0/5");
  // A row has only as many condition labels as it has conditions, one for row 1 and two for row 2;
  // the others are null and must not be dereferenced.
  EXPECT_EQ(g.row(1).LockedText2, nullptr);
  EXPECT_EQ(g.row(2).LockedText3, nullptr);
}

// The label drops the fraction of the need while the test keeps it. For row 2 the need is 6.67:
// level 6 reads "6/6" but stays red, and level 7 is the first to pass and reads "7/6".
TEST(ShopRows, ConditionLabelShowsTheRoundedNeedButTestsTheExactOne) {
  struct Case {
    int level0;
    int row;
    int k;
    const char* need;
    bool isMet;
  };
  // With top level 10 the needs are 5, 6.666667 and 7.692308.
  const Case cases[] = {
      {4, 1, 1, " 4/5", false}, {5, 1, 1, " 5/5", true},  {6, 2, 2, " 6/6", false},
      {7, 2, 2, " 7/6", true},  {7, 3, 3, " 7/7", false}, {8, 3, 3, " 8/7", true},
  };
  for (const Case& c : cases) {
    MainGame g;
    g.gc().sv.items[0] = c.level0;
    g.gc().shop.UpdateItems();
    const Item& row = g.row(c.row);
    // k is the number of the label, counted from 1. In each case it equals the row, and that label
    // asks about car 0.
    rc::Label* label = c.k == 1 ? row.LockedText1 : c.k == 2 ? row.LockedText2 : row.LockedText3;
    EXPECT_EQ(label->text, g.row(0).CarName->text + c.need) << "row " << c.row;
    EXPECT_EQ(label->color, c.isMet ? met : unmet) << "row " << c.row << " level " << c.level0;
  }
}

// Level 5 of car 0 just meets the need, and 74 is one short of the price. Unlike a locked row, an
// unlocked one shows its price even when it cannot be paid.
TEST(ShopRows, UnlockedCarShowsItsFirstLevelPrice) {
  MainGame g;
  g.gc().sv.items[0] = 5;
  g.gc().sv.money = 74;
  g.gc().shop.UpdateItems();
  Item& row = g.row(1);
  EXPECT_EQ(row.ButtonMoneyText->text, "BUY");
  EXPECT_EQ(row.ButtonCostText->text, "75");
  EXPECT_EQ(row.ButtonImage->sprite, "ItemNotAvialableSprite");
  EXPECT_FALSE(row.canBuy);
  EXPECT_TRUE(shown(row.ButtonCostText));
}

TEST(ShopRows, BoughtCarShowsLevelEarningsAndMultiplier) {
  MainGame g;
  GameController& gc = g.gc();
  // Cars 0 and 1 stay at level 0, so a car that already has a level is shown as bought whatever
  // its unlock conditions say.
  gc.sv.items[2] = 3;
  gc.sv.multiplier = 10;
  gc.sv.money = 0;
  gc.shop.UpdateItems();
  Item& row = g.row(2);
  EXPECT_EQ(row.ProgressText->text, "3/10km/h");
  EXPECT_EQ(row.DPSText->text, "306/sec");
  EXPECT_EQ(row.ButtonMoneyText->text, "+ 10");
  EXPECT_EQ(row.ButtonCostText->text, GameController::ReturnNum(gc.shop.GetItemCost(2, 10)));
  // This value and the 50 expected at the top level both fit level * 10 - 50: level 3 gives -20
  // and level 10 gives 50.
  EXPECT_FLOAT_EQ(row.ProgressImage->anchoredPosition.x, -20.0f);
  EXPECT_EQ(row.CarImage->color, glm::vec4(1.0f));
  EXPECT_FALSE(row.Lock->activeSelf());
  EXPECT_FALSE(shown(row.LockedText1));
  EXPECT_EQ(row.ButtonImage->sprite, "ItemNotAvialableSprite");
}

TEST(ShopRows, CarAtTheTopLevelCannotBeBought) {
  MainGame g;
  g.gc().sv.items[0] = 10;
  // With this much money, the top level alone is what stops the purchase.
  g.gc().sv.money = 1000000;
  g.gc().shop.UpdateItems();
  Item& row = g.row(0);
  EXPECT_EQ(row.ButtonImage->sprite, "ItemMaxSprite");
  EXPECT_FALSE(row.canBuy);
  EXPECT_FALSE(shown(row.ButtonMoneyText));
  EXPECT_FALSE(shown(row.ButtonCostText));
  EXPECT_FLOAT_EQ(row.ProgressImage->anchoredPosition.x, 50.0f);
}

TEST(ShopRows, OtherTabsDotFollowsTheShorterConditionSet) {
  MainGame g;
  GameController& gc = g.gc();
  gc.sv.items[5] = 5;  // half of car 5's top level; cars 3 and 4 are not bought
  gc.sv.money = 1000000;
  gc.shop.UpdateItems();
  EXPECT_TRUE(gc.notifInt[1]);
  EXPECT_TRUE(gc.Notifications[1]->activeSelf());
  // With one less than the price of car 6's first level, nothing in tab 1 may light the dot.
  gc.sv.money = gc.shop.GetItemCost(6, 1) - 1;
  gc.shop.UpdateItems();
  EXPECT_FALSE(gc.notifInt[1]);

  // Once tab 1 is open, the full refresh asks for the suburb cars too.
  gc.sv.money = 1000000;
  g.endTutorial();
  gc.shop.Tab(1);
  // Money and car 5 are the same as when the dot was lit. The row is locked by conditions that the
  // dot does not ask for, such as the third.
  EXPECT_EQ(g.row(6).ButtonImage->sprite, "ItemLockedSprite");
  EXPECT_FALSE(g.row(6).canBuy);
  EXPECT_EQ(g.row(6).LockedText3->color, unmet);
}

TEST(ShopRows, ShownTabNeverLightsItsOwnDotAndTheFirstCarNeverLightsOneElsewhere) {
  MainGame g;
  GameController& gc = g.gc();
  g.endTutorial();
  gc.sv.items[0] = 3;
  gc.sv.money = 1000000;
  gc.shop.Tab(3);
  // Car 0 is affordable here, yet it does not light the dot of its tab while another tab is open.
  EXPECT_FALSE(gc.notifInt[0]);
  EXPECT_FALSE(gc.Notifications[0]->activeSelf());
  gc.shop.Tab(0);
  // notifInt and the dot are separate: opening the tab sets the flag through the full refresh, but
  // the dot of the shown tab stays off.
  EXPECT_TRUE(gc.notifInt[0]);
  EXPECT_FALSE(gc.Notifications[0]->activeSelf());
  EXPECT_TRUE(gc.Notifications[3]->activeSelf());  // the upgrades are affordable
}

TEST(ShopRows, UpgradeRowsShowPriceVideoOrTop) {
  MainGame g;
  GameController& gc = g.gc();
  gc.sv.money = 0;
  // Level 2 in the third upgrade brings up the video button, and level 10 in the last one is the
  // top.
  gc.sv.itemsU = {0, 0, 2, 0, 10};
  gc.tabNum = 3;
  gc.shop.UpdateUpgrades();
  UpgradeItem& video = g.upgrade(2);
  EXPECT_EQ(video.ButtonImage->sprite, "UpgradeVideoSprite");
  EXPECT_FALSE(shown(video.ButtonCostText));
  EXPECT_TRUE(video.canBuy);
  // The video row can be taken with no money at all, but it does not count towards the tab's flag.
  EXPECT_FALSE(gc.notifInt[3]);
  EXPECT_EQ(g.upgrade(0).ButtonImage->sprite, "UpgradeNotAvialableSprite");
  EXPECT_EQ(g.upgrade(0).ButtonCostText->text, "10.000k");
  EXPECT_FALSE(g.upgrade(0).canBuy);
  EXPECT_EQ(g.upgrade(4).ButtonImage->sprite, "ItemMaxSprite");
  EXPECT_FALSE(g.upgrade(4).canBuy);

  // Exactly the price shown as "10.000k", which is enough. The flag goes up while the dot stays
  // off, because tab 3 is the open one.
  gc.sv.money = 10000;
  gc.shop.UpdateUpgrades();
  EXPECT_EQ(g.upgrade(0).ButtonImage->sprite, "UpgradeAvialableSprite");
  EXPECT_TRUE(gc.notifInt[3]);
  EXPECT_FALSE(gc.Notifications[3]->activeSelf());
}

// The texts describe level + 1 for several rows: in row 3 level 0 is one hour and level 11 twelve,
// and in rows 0 and 2 levels 2 and 4 give 30% and 50%.
TEST(ShopRows, UpgradeEffectTexts) {
  const std::tuple<int, int, const char*> cases[] = {
      {0, 2, "Current population is: 30%"},
      {1, 0, "Current speed of humans is: 5km/h"},
      {2, 4, "Current offline limit is: 50%"},
      {3, 0, "Current offline limit is: 01:00:00"},
      {3, 11, "Current offline limit is: 12:00:00"},
      {4, 3, "Current limit of boost is: 2.3"},
  };
  for (const auto& [num, level, text] : cases) EXPECT_EQ(UpgradeItem::EffectText(num, level), text);
}

TEST(ShopRows, APayoutRefreshesTheRowsItMakesAffordable) {
  MainGame g;
  GameController& gc = g.gc();
  gc.sv.items[0] = 5;
  gc.sv.money = 74;
  gc.shop.UpdateItems();
  ASSERT_EQ(g.row(1).ButtonImage->sprite, "ItemNotAvialableSprite");
  // The payout has to be at least 1 to lift 74 to the price of 75; otherwise the checks below
  // would prove nothing.
  ASSERT_GE(gc.shop.GetCurrentDPS(0), 1);
  // UpdateItems is not called after this, so the refreshed row and money text must come from
  // GetCarMoney itself.
  gc.GetCarMoney(0);
  EXPECT_EQ(gc.sv.money, 74 + gc.shop.GetCurrentDPS(0));
  EXPECT_TRUE(g.row(1).canBuy);
  EXPECT_EQ(g.row(1).ButtonImage->sprite, "ItemAvialableSprite");
  EXPECT_EQ(gc.MoneyText->text, GameController::ReturnNum(gc.sv.money));
}

TEST(ShopRows, RowsAndBodiesFollowTheCarTable) {
  MainGame g;
  // The table's num is used as the index of both the row and the car, so the three must keep the
  // same order.
  for (const CarRow& car : carTable()) {
    SCOPED_TRACE(car.num);
    Item& row = g.row(car.num);
    EXPECT_EQ(row.CarName->text, car.name);
    EXPECT_EQ(row.CarImage->sprite, carPictureName(car.num));
    EXPECT_EQ(row.tab, car.level);
    // Matching names alone would not show that the artwork has a picture under that name.
    EXPECT_TRUE(ridecityArtwork().isPainted(row.CarImage->sprite));
    // The body's model: body > frame > model, painted in the car's colour.
    const rc::Object& model = g.gc().cars[car.num]->object().child(0).child(0).child(0);
    EXPECT_EQ(model.get<rc::MeshRenderer>()->color, car.paint);
    EXPECT_EQ(g.gc().cars[car.num]->parkNum, car.numInLevel);
  }
}
