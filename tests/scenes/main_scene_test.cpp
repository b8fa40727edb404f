// The "Main" scene: start-up, tabs, fog, the app notices, pointer input and the automation interface.
#include <gtest/gtest.h>
#include <set>

#include "../game/MainGame.h"
#include "game/views/ViewRefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

using ridecity::test::MainGame;
using ridecity::test::newGameText;

namespace {

// Drops the closing brace of the new-game record and adds it again after the extra members:
// {"a":1} with "b":2 becomes {"a":1,"b":2}. The members are passed without outer braces or a
// leading comma.
std::string withMembers(const std::string& members) {
  std::string text = newGameText;
  text.pop_back();
  return text + "," + members + "}";
}

// Presses and releases the pointer over the centre of an interface object.
void clickOn(MainGame& g, const rc::Object& object) {
  const rc::Canvas* canvas = g.game->scene().findComponent<rc::Canvas>();
  rc::EventSystem* events = g.game->scene().findComponent<rc::EventSystem>();
  // The event system takes screen positions while the rectangle is in canvas units, hence the
  // conversion. The click goes through hit testing, so an object that is inactive does not receive
  // it.
  const glm::vec2 centre = canvas->canvasToScreen(object.get<rc::RectTransform>()->canvasRect().center());
  // Down and up share pointer 0 and one position, so they count as a click and not as a drag.
  events->pointerDown(0, centre);
  events->pointerUp(0, centre);
}

}  // namespace

TEST(MainScene, ControllerFieldsBeforeStartUp) {
  GameController gc;
  // This is the value of a bare controller; once the scene has started, a new game has a speed of
  // 0.
  EXPECT_EQ(gc.speed, 1.0f);
  EXPECT_EQ(gc.plus, 1);
  EXPECT_EQ(gc.boostSpeedAnimFloat1, 60.0f);
  EXPECT_EQ(gc.multiplier, 1.0f);
  EXPECT_EQ(gc.tabNum, 0);
  EXPECT_FALSE(gc.video);
}

TEST(MainScene, EveryViewReferenceIsSetOnceTheSceneIsBuilt) {
  MainGame g;
  const std::vector<ViewRef> refs = viewRefs(g.gc());
  for (const ViewRef& ref : refs) EXPECT_NE(ref.object, nullptr) << ref.name;
  // A name is reported once, so a dump section never overwrites one.
  std::set<std::string> names;
  for (const ViewRef& ref : refs) EXPECT_TRUE(names.insert(ref.name).second) << ref.name;
}

TEST(MainScene, NewGameStartUp) {
  MainGame g;
  GameController& gc = g.gc();
  EXPECT_EQ(gc.tabNum, 0);
  EXPECT_EQ(gc.MoneyText->text, "50");
  EXPECT_EQ(gc.GemText->text, "0");
  EXPECT_EQ(gc.DPSText->text, "0/sec");
  EXPECT_EQ(gc.ShkalaText->text, "0.0");
  EXPECT_EQ(g.boostLimitText(), "2.0");
  EXPECT_EQ(gc.speed, 0.0f);
  EXPECT_EQ(g.row(0).ButtonMoneyText->text, "BUY");
  // Starting up must not change the stored record of a new game.
  EXPECT_EQ(g.stored(), newGameText);
  EXPECT_EQ(gc.cam, g.game->scene().mainCamera()->get<rc::Camera>());
  // The tutorial holds back the multiplier and the boost buttons.
  EXPECT_FALSE(gc.MultplierImage->object().activeSelf());
  EXPECT_FALSE(gc.MaxSpeedButton->activeSelf());
  EXPECT_FALSE(gc.TimeTravelButton->activeSelf());
  EXPECT_TRUE(gc.ScrollPanels[0]->activeSelf());
  EXPECT_FALSE(gc.ScrollPanels[1]->activeSelf());
  EXPECT_EQ(gc.SelectedTab->anchoredPosition, glm::vec2(-160.51f, 293.5f));
  EXPECT_TRUE(gc.Tuman2->activeSelf());
  EXPECT_TRUE(gc.Tuman3->activeSelf());
  const glm::quat expected = rc::eulerDegrees({60.41f, 29.9f, 0.0f});
  // The dot product of two unit quaternions is 1 when they are the same rotation, which allows a
  // small tolerance without comparing components.
  EXPECT_NEAR(glm::dot(gc.transform().localRotation, expected), 1.0f, 1e-5f);
}

TEST(MainScene, ScreenScaleFollowsTheTallOrWideRule) {
  // The two formulas meet at 16:9, where 450/1080 equals 800/1920. A taller screen scales by its
  // width, so 2340 changes nothing; a shorter one scales by its height, and 1080x1800 gives
  // 800/1800 = 0.444 instead of 0.417.
  const std::pair<glm::ivec2, float> cases[] = {
      {{1080, 1920}, 450.0f / 1080.0f}, {{1080, 1800}, 800.0f / 1800.0f}, {{1080, 2340}, 450.0f / 1080.0f}};
  for (const auto& [screen, expected] : cases) {
    MainGame g(ridecity::test::withScreen(screen));
    EXPECT_FLOAT_EQ(g.gc().deltaScreen, expected) << screen.x << "x" << screen.y;
  }
}

TEST(MainScene, StoredGameRestoresItsLevelLabelsAndFog) {
  // The first five rows are owned, which opens the second tab but not the third. The DPS of 5 is
  // wrong on purpose, so that the total below can only come from a recomputation.
  const std::string stored = R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":1500,"gems":7,)"
                             R"("items":[10,10,10,10,1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[0,0,0,0,9],)"
                             R"("DPS":5,"upgrades":[0,0,0,0,0],"multiplier":10,"lastOpenedLevel":1})";
  MainGame g(ridecity::test::withStored(stored));
  GameController& gc = g.gc();
  EXPECT_EQ(gc.tabNum, 1);
  EXPECT_TRUE(gc.ScrollPanels[1]->activeSelf());
  EXPECT_FALSE(gc.Locked2->activeSelf());
  // The sum fits 300 + 2n for a row with n cars: four rows of 10 give 320 each, one car gives 302
  // and two give 304, in all 1886.
  EXPECT_EQ(gc.sv.DPS, 4 * 320 + 302 + 304);
  EXPECT_EQ(gc.MoneyText->text, "1.500k");
  EXPECT_EQ(gc.GemText->text, "7");
  EXPECT_EQ(g.boostLimitText(), "3.0");
  EXPECT_EQ(gc.MultplierImage->sprite, "MultiplierSprites[1]");
  EXPECT_TRUE(gc.MultplierImage->object().activeSelf());
  EXPECT_FALSE(gc.Tuman2->activeSelf());
  EXPECT_TRUE(gc.Tuman3->activeSelf());
}

TEST(MainScene, StoredLevelOutsideTheTabsIsDamageAndTheShopOpensOnTheFirstTab) {
  // The level falls back to the first tab, and the text as it was stored is kept whole under a key
  // of its own, so the damaged record is not lost.
  MainGame g(ridecity::test::withStored(withMembers(R"("lastOpenedLevel":9)")));
  EXPECT_EQ(g.gc().sv.lastOpenedLevel, 0);
  EXPECT_EQ(g.gc().tabNum, 0);
  EXPECT_TRUE(g.gc().ScrollPanels[0]->activeSelf());
  EXPECT_EQ(g.game->settings().getString("sv.unreadable-1700000000"), withMembers(R"("lastOpenedLevel":9)"));
}

TEST(MainScene, TabsDoNothingDuringTheTutorial) {
  MainGame g;
  const int taps = g.haptics.taps;
  g.gc().shop.Tab(2);
  EXPECT_EQ(g.gc().tabNum, 0);
  // A refused tab gives no haptic tap either.
  EXPECT_EQ(g.haptics.taps, taps);
}

TEST(MainScene, LockedMetropolisTabShowsTheOverlayAndKeepsTheLevel) {
  MainGame g;
  GameController& gc = g.gc();
  g.endTutorial();
  const int taps = g.haptics.taps;
  // A locked tab can still be selected and shows its panel under the overlay, but it is not
  // written to lastOpenedLevel, so the next launch does not open on it.
  gc.shop.Tab(2);
  EXPECT_EQ(gc.tabNum, 2);
  EXPECT_TRUE(gc.ScrollPanels[2]->activeSelf());
  EXPECT_FALSE(gc.ScrollPanels[0]->activeSelf());
  EXPECT_TRUE(gc.Locked2->activeSelf());
  EXPECT_EQ(gc.LockedText->text, "Open all cars in center\nto unlock metropolis");
  EXPECT_EQ(gc.sv.lastOpenedLevel, 0);
  EXPECT_EQ(gc.SelectedTab->anchoredPosition, glm::vec2(42.3f, 293.5f));
  EXPECT_EQ(gc.TabText[2]->color, glm::vec4(101.0f / 255.0f, 175.0f / 255.0f, 148.0f / 255.0f, 1.0f));
  EXPECT_EQ(gc.TabText[0]->color, glm::vec4(0.0f, 78.0f / 255.0f, 105.0f / 255.0f, 1.0f));
  EXPECT_EQ(g.haptics.taps, taps + 1);

  // Locked2 serves both locked cities; its text is changed to name the city that has to be
  // completed first.
  gc.shop.Tab(1);
  EXPECT_EQ(gc.LockedText->text, "Open all cars in suburb\nto unlock center");
  EXPECT_EQ(gc.sv.lastOpenedLevel, 0);
}

TEST(MainScene, OpenCityTabIsRememberedAndUpgradesTabIsNot) {
  MainGame g;
  GameController& gc = g.gc();
  g.endTutorial();
  // One car in each of the five suburb rows is enough to unlock the center tab.
  gc.sv.items = {1, 1, 1, 1, 1};
  gc.shop.Tab(1);
  EXPECT_EQ(gc.sv.lastOpenedLevel, 1);
  EXPECT_FALSE(gc.Locked2->activeSelf());
  // The upgrades tab becomes the selected one, but lastOpenedLevel keeps the last open city, here
  // 1.
  gc.shop.Tab(3);
  EXPECT_EQ(gc.sv.lastOpenedLevel, 1);
  EXPECT_TRUE(gc.ScrollPanels[3]->activeSelf());
  EXPECT_EQ(gc.SelectedTab->anchoredPosition, glm::vec2(163.3f, 293.5f));
  EXPECT_EQ(g.upgrade(0).StatsText->text, "Current population is: 10%");
}

TEST(MainScene, PauseWritesOnlyAfterTheTutorialAndResumeReadsBack) {
  MainGame g;
  GameController& gc = g.gc();
  g.game->pause();
  EXPECT_EQ(g.stored(), newGameText);
  // The pause clears firstTime in memory while the tutorial keeps it from being written, so the
  // stored record still has it set and the resume brings it back.
  EXPECT_FALSE(gc.sv.firstTime);
  g.game->resume();
  EXPECT_TRUE(gc.sv.firstTime);

  g.endTutorial();
  // Steps the multiplier from 1 to 10, a change that the stored text can be searched for.
  gc.shop.ChangeMultipliyer();
  g.game->pause();
  EXPECT_NE(g.stored().find("\"firstTime\":false,\"tutorial\":false"), std::string::npos);
  EXPECT_NE(g.stored().find("\"multiplier\":10,"), std::string::npos);
  gc.sv.multiplier = 50;  // lost: the resume reads the stored record
  g.game->resume();
  EXPECT_EQ(gc.sv.multiplier, 10);
}

TEST(MainScene, BuyButtonAndTabButtonsTakeClicks) {
  MainGame g;
  GameController& gc = g.gc();
  // The new game's 50 money covers the first car, so one click buys it.
  clickOn(g, gc.Items[0]->ButtonImage->object());
  EXPECT_EQ(gc.sv.items[0], 1);
  g.endTutorial();
  // The label is clicked, not the button itself: the tab has to react wherever its text covers it.
  clickOn(g, gc.TabText[3]->object());
  EXPECT_EQ(gc.tabNum, 3);
  clickOn(g, gc.MultplierImage->object());
  EXPECT_EQ(gc.sv.multiplier, 1);  // hidden during the tutorial start-up, so the click missed
}

TEST(MainScene, DeveloperGrantButtonOnlyInDeveloperRuns) {
  MainGame plain;
  EXPECT_EQ(plain.game->scene().find("GenerateButton"), nullptr);
  MainGame dev(ridecity::test::asDeveloper());
  rc::Object* button = dev.game->scene().find("GenerateButton");
  ASSERT_NE(button, nullptr);
  clickOn(dev, *button);
  // The grant adds 10,000,000 to the new game's 50.
  EXPECT_EQ(dev.gc().sv.money, 10000050);
}

TEST(MainScene, AutomationCallsSettersAndErrors) {
  MainGame g;
  const rc::Automation& a = g.game->scene().automation;
  // An empty string means success and anything else is the error text, so a caller must check the
  // result. Setters write straight into the live record and controller, with no frame needed
  // before reading back.
  EXPECT_EQ(a.set("sv.money", "5000"), "");
  EXPECT_EQ(a.set("sv.items[3]", "4"), "");
  EXPECT_EQ(a.set("sv.tutorial", "false"), "");
  EXPECT_EQ(a.set("gc.speed", "0.5"), "");
  EXPECT_EQ(a.set("gc.rt", "6"), "");
  EXPECT_EQ(g.gc().sv.money, 5000);
  EXPECT_EQ(g.gc().sv.items[3], 4);
  EXPECT_EQ(g.gc().speed, 0.5f);
  EXPECT_EQ(g.gc().rt, rewardType::upgrade);
  EXPECT_EQ(a.call("Tab", {"3"}), "");
  EXPECT_EQ(g.gc().tabNum, 3);

  // Each pair breaks one rule: an index one past the 22 rows, text for a number, an unknown name,
  // an index that is not a number, a tab and a reward type out of range, and a boolean given as 2.
  const std::pair<std::string, std::string> badSets[] = {
      {"sv.items[22]", "1"}, {"sv.money", "lots"}, {"sv.nope", "1"},      {"sv.items[x]", "1"},
      {"gc.tabNum", "5"},    {"gc.rt", "9"},       {"gc.speed", "fast"}, {"sv.firstTime", "2"}};
  for (const auto& [path, value] : badSets) EXPECT_NE(a.set(path, value), "") << path;
  // A bad index, a missing argument and a surplus one are all refused with a message.
  EXPECT_NE(a.call("Buy", {"22"}), "");
  EXPECT_NE(a.call("Buy", {}), "");
  EXPECT_NE(a.call("SavePrefs", {"1"}), "");
  // The error for an unknown name lists the calls that exist, so a script's author can find the
  // right one.
  const std::string unknown = a.call("Nope", {});
  EXPECT_NE(unknown.find("ChangeMultipliyer"), std::string::npos);
  EXPECT_NE(unknown.find("GenerateMoey"), std::string::npos);
}

TEST(MainScene, DumpDescribesRecordControllerInterfaceAndRows) {
  MainGame g;
  const nlohmann::ordered_json dump = g.game->dump();
  // The ordered JSON type keeps members in the order they were added, which lets the dump be
  // compared with the stored text character for character.
  EXPECT_EQ(dump["sv"].dump(), newGameText);
  EXPECT_EQ(dump["gc"]["tabNum"], 0);
  EXPECT_EQ(dump["gc"]["rt"], 0);
  EXPECT_EQ(dump["ui"]["MoneyText"]["text"], "50");
  EXPECT_EQ(dump["ui"]["MultplierImage"]["active"], false);
  EXPECT_EQ(dump["ui"]["MultplierImage"]["sprite"], "MultiplierSprites[0]");
  EXPECT_EQ(dump["ui"]["SelectedTab"]["anchored"][1], 293.5f);
  ASSERT_EQ(dump["rows"].size(), 22u);
  ASSERT_EQ(dump["upgrades"].size(), 5u);
  EXPECT_EQ(dump["rows"][0]["canBuy"], true);
  EXPECT_EQ(dump["rows"][0]["ButtonMoneyText"]["text"], "BUY");
  EXPECT_EQ(dump["rows"][1]["ButtonImage"]["sprite"], "ItemLockedSprite");
  // A row lists the condition labels it has and leaves out the others, so a reader must test for
  // the key first.
  EXPECT_FALSE(dump["rows"][0].contains("LockedText1"));
  EXPECT_TRUE(dump["rows"][3].contains("LockedText3"));
  // An unlock condition is drawn in its red on a dark strip: `color` is the text's, the strip has its own name.
  const auto& condition = dump["rows"][1]["LockedText1"];
  const rc::Label& text = *g.gc().Items[1]->LockedText1;
  EXPECT_EQ(condition["color"], nlohmann::ordered_json::array({text.color.r, text.color.g, text.color.b, text.color.a}));
  ASSERT_TRUE(condition.contains("backing")) << condition.dump();
  EXPECT_NE(condition["backing"]["color"], condition["color"]);
  EXPECT_FALSE(condition.contains("sprite"));
}

TEST(MainScene, ContentListsStartAtTheTopAndHoldTheirRows) {
  MainGame g;
  // Rows for suburb, center, metropolis and upgrades; the first three add up to the 22 items.
  const int rows[4] = {5, 7, 10, 5};
  for (int i = 0; i < 4; ++i) {
    rc::Object& content = g.gc().ScrollPanels[i]->child(0).child(0);
    EXPECT_EQ(content.get<rc::RectTransform>()->anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(static_cast<int>(content.childCount()), rows[i]);
    // At least 86 units of height for a row, so ten rows need 860 or more; a shorter list could
    // not scroll to its last row.
    EXPECT_GE(content.get<rc::RectTransform>()->sizeDelta.y, rows[i] * 86.0f);
  }
}

TEST(MainScene, EveryDumpedControllerAndRecordFieldCanBeSetAndReadsBack) {
  MainGame g;
  rc::Automation& a = g.game->scene().automation;
  for (const char* section : {"gc", "sv"}) {
    // Going through the dump instead of a fixed list means that a field added to the dump without
    // a setter fails here.
    const auto before = a.dump()[section];
    for (const auto& [name, value] : before.items()) {
      SCOPED_TRACE(std::string(section) + "." + name);
      // For an array, element 1 stands for the whole, in the path as well as in the comparison.
      const std::string path = std::string(section) + "." + name + (value.is_array() ? "[1]" : "");
      const nlohmann::ordered_json& old = value.is_array() ? value[1] : value;
      std::string text;
      if (old.is_boolean()) text = old.get<bool>() ? "false" : "true";
      else if (old.is_number_integer()) text = old.get<int>() == 1 ? "2" : "1";
      else text = "0.25";
      ASSERT_EQ(a.set(path, text), "");
      // Dumped afresh after the set, because the earlier snapshot still holds the old value.
      const auto after = a.dump()[section][name];
      EXPECT_EQ((value.is_array() ? after[1] : after).dump(), text);
    }
  }
}
