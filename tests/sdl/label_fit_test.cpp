// Every label of the shop rows, the upgrade rows and the panels fits its rectangle and reads, measured by the
// interface's fit rules (the ones the page runs) at every window size, in the game's fullest states; the lock
// message covers the list and the dots stay on screen.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <limits>
#include <map>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "game/rules/Offers.h"
#include "game/shop/Item.h"
#include "game/shop/UpgradeItem.h"
#include "platform/gl/Font.h"
#include "platform/gl/InterfaceFit.h"
#include "scenes/ConsentScene.h"
#include "settings/SettingsPanel.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;
using ridecity::test::MainGameOptions;

const glm::ivec2 windowSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1440, 2560}, {1280, 720}, {1920, 1080}};

// A save in which every kind of row text shows: bought cars at many levels with long prices, locked and
// unlocked rows, upgrades at their top and at video levels, and the largest multiplier.
std::string richSave() {
  return R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":2147483000,"gems":999999,)"
         R"("items":[10,10,10,10,10,9,8,7,6,5,4,3,10,8,7,6,0,0,0,0,0,0],"itemsU":[9,10,2,10,8],"DPS":0,)"
         R"("upgrades":[0,0,0,0,0],"multiplier":100,"lastOpenedLevel":0})";
}
// Nothing bought beyond the first car: the later levels' rows are locked, the metropolis under the lock message.
std::string earlySave() {
  return R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":120,"gems":0,)"
         R"("items":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[0,0,0,0,0],"DPS":0,)"
         R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0})";
}

// A save from the given car and upgrade levels, with the longest header texts: money in the hundreds of millions
// (the widest short text), the most gems the count can hold and the largest multiplier.
std::string saveWith(const std::vector<int>& items, int upgradeLevel) {
  return fmt::format(R"({{"firstTime":false,"tutorial":false,"tutorialBought":true,"money":999999000,)"
                     R"("gems":2147483647,"items":[{}],"itemsU":[{}],"DPS":0,"upgrades":[0,0,0,0,0],)"
                     R"("multiplier":100,"lastOpenedLevel":0}})",
                     fmt::join(items, ","), fmt::join(std::vector<int>(5, upgradeLevel), ","));
}
// Every car and upgrade at its top level.
std::string topSave() { return saveWith(std::vector<int>(22, 10), 10); }
// One car in four not bought, all the others at the top: every row of that kind shows its unlock conditions
// with the earlier cars at their top level, the longest condition texts.
std::string lockSave(int kind) {
  std::vector<int> items(22, 10);
  for (int n = kind; n < 22; n += 4) items[n] = 0;
  return saveWith(items, 9);
}

// The tightest fit seen at each window size, printed at the end of the run: the room a text drawn at its own
// size leaves in its rectangle, in canvas units, and the text that shrinks the most to fit.
struct Tightest {
  float room = std::numeric_limits<float>::max();
  std::string what;
  float share = 1.0f;
  std::string shrunk;
};
std::map<std::string, Tightest>& tightestFits() {
  static std::map<std::string, Tightest> fits;
  return fits;
}
class TightestReport : public ::testing::Environment {
public:
  void TearDown() override {
    for (const auto& [size, fit] : tightestFits()) {
      std::printf("tightest fit at %s: %.1f units left, %s\n", size.c_str(), fit.room, fit.what.c_str());
      if (!fit.shrunk.empty())
        std::printf("  most shrunk: %.0f %% of its size, %s\n", fit.share * 100.0f, fit.shrunk.c_str());
    }
  }
};
[[maybe_unused]] ::testing::Environment* const tightestReport = ::testing::AddGlobalTestEnvironment(new TightestReport);

// One game at a window size, measured by the interface's fit rules.
class FitCheck {
public:
  FitCheck(glm::ivec2 screen, const std::string& save, bool developer = false) {
    MainGameOptions o;
    o.screen = screen;
    o.stored = save;
    o.developer = developer;
    game = std::make_unique<MainGame>(o);
    game->frames(2);
  }

  Scene& scene() { return game->game->scene(); }
  // The rules over the interface as it stands now.
  InterfaceFit fit() { return InterfaceFit(scene(), offscreen().renderer().font()); }
  float unitsPerPixel() { return scene().findComponent<Canvas>()->unitsPerPixel(); }
  std::string where() {
    const glm::ivec2 s = game->game->context().screenSize;
    return fmt::format("{}x{}", s.x, s.y);
  }

  // Keeps the tightest fit of the texts drawn at their own size, and the smallest share a shrunk one keeps.
  void noteRoom(const ShownText& t, const std::string& state) {
    Tightest& tightest = tightestFits()[where()];
    const float room = (t.rect.size().x - t.box.size().x) * unitsPerPixel();
    const float share = t.pixelSize / t.ownPixelSize;
    const std::string what = fmt::format("\"{}\" in {} ({})", t.text, t.object->name, state);
    if (share < 1.0f && share < tightest.share) tightest.share = share, tightest.shrunk = what;
    if (share >= 1.0f && room < tightest.room) tightest.room = room, tightest.what = what;
  }

  // Each text under a root fits its rectangle across and the screen, and runs into nothing else.
  void expectFit(const Object& root, const std::string& state) {
    const InterfaceFit rules = fit();
    const auto texts = rules.shownTexts(&root);
    EXPECT_FALSE(texts.empty()) << state;
    for (const ShownText& t : texts) noteRoom(t, state);
    EXPECT_EQ(rules.fitProblems(&root), std::vector<std::string>()) << where() << " " << state;
  }

  // Every text drawn now under a root reads easily: high enough and in contrast with what is drawn behind it.
  void expectReadable(const Object& root, const std::string& state) {
    const InterfaceFit rules = fit();
    const auto texts = rules.shownTexts(&root);
    EXPECT_FALSE(texts.empty()) << state;
    const RgbaImage behind = InterfaceFit::drawnWithoutText(scene(), [&] { return renderApp(*game->game); });
    EXPECT_EQ(rules.readingProblems(behind, &root), std::vector<std::string>()) << where() << " " << state;
    for (const ShownText& t : texts) {
      const double worst = rules.worstContrast(t, behind);
      worstContrasts()[fmt::format("{:5.2f} {} {}: \"{}\" in {}", worst, where(), state, t.text,
                                   t.object->name)] = worst;
    }
    // Kept as pictures for a look, when asked for, in a phone's window and a landscape one.
    const glm::ivec2 screen = game->game->context().screenSize;
    const char* dir = std::getenv("RIDECITY_RENDER_TEST_DIR");
    if (dir && *dir && (screen == glm::ivec2(540, 960) || screen == glm::ivec2(1280, 720)))
      keepForLook(renderApp(*game->game), fmt::format("{}.{}", where(), state));
  }

  static std::map<std::string, double>& worstContrasts() {
    static std::map<std::string, double> all;
    return all;
  }

  std::unique_ptr<MainGame> game;
};

TEST(LabelFit, ShopRowsUpgradeRowsAndTheScreenAroundThemFitAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes)
    for (const std::string& save : {richSave(), earlySave(), topSave(), lockSave(0), lockSave(1), lockSave(2),
                                     lockSave(3)}) {
      FitCheck f(screen, save);
      for (int tab = 0; tab < 4; ++tab) {
        f.game->gc().shop.Tab(tab);
        f.game->frames(1);
        // The rows scroll: check the list at its top and scrolled to its end.
        for (bool scrolled : {false, true}) {
          if (scrolled) {
            Object* viewport = f.game->gc().ScrollPanels[tab]->find("Viewport");
            auto* content = viewport->find("Content")->get<RectTransform>();
            content->anchoredPosition.y = content->sizeDelta.y - viewport->get<RectTransform>()->canvasRect().size().y;
          }
          f.expectFit(*f.game->gc().CanvasTransform, fmt::format("tab {}{}", tab, scrolled ? " scrolled" : ""));
        }
      }
    }
}

TEST(LabelFit, EveryPanelFitsAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes) {
    FitCheck f(screen, richSave());
    GameController& gc = f.game->gc();
    for (Object* panel : {gc.WelcomePanel, gc.MaxSpeedPanel, gc.TimeTravelPanel, gc.TimeTravellingPanel,
                          gc.TimeTravelEarnedPanel, gc.GetMoreGemsPanel, gc.BonusGemPanel, gc.BonusMoneyPanel}) {
      panel->setActive(true);
      f.game->frames(1);
      f.expectFit(*panel, panel->name);
      panel->setActive(false);
    }
  }
}

// Each row's price at its widest: for every multiplier, each car stands at the level whose price text is the
// widest, found by refreshing the rows at every level as play does.
TEST(LabelFit, ShopPricesAtTheirWidestFitAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes)
    for (int multiplier : {1, 10, 50, 100}) {
      FitCheck f(screen, topSave());
      GameController& gc = f.game->gc();
      gc.sv.multiplier = multiplier;
      std::array<int, 22> widestLevel{};
      std::array<float, 22> widest{};
      for (int level = 1; level < 10; ++level) {
        gc.sv.items.fill(level);
        gc.shop.UpdateItems();
        for (int n = 0; n < 22; ++n) {
          const float width = f.fit().textBox(*gc.Items[n]->ButtonCostText).size().x;
          if (width > widest[n]) widest[n] = width, widestLevel[n] = level;
        }
      }
      gc.sv.items = widestLevel;
      gc.shop.UpdateItems();
      for (int tab = 0; tab < 3; ++tab) {
        gc.shop.Tab(tab);
        f.game->frames(1);
        for (bool scrolled : {false, true}) {
          if (scrolled) {
            Object* viewport = gc.ScrollPanels[tab]->find("Viewport");
            auto* content = viewport->find("Content")->get<RectTransform>();
            content->anchoredPosition.y = content->sizeDelta.y - viewport->get<RectTransform>()->canvasRect().size().y;
          }
          f.expectFit(*gc.CanvasTransform, fmt::format("x{} tab {}{}", multiplier, tab, scrolled ? " scrolled" : ""));
        }
      }
    }
}

// The panels opened by their own operations with the longest values they can show: the top offline limit and
// share, the longest time away, two-digit gems, the longest time travel, amounts at the widest short text.
TEST(LabelFit, PanelsFilledWithTheirLongestValuesFitAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes) {
    FitCheck f(screen, topSave());
    GameController& gc = f.game->gc();
    auto check = [&](Object* panel, const std::string& state) {
      f.game->frames(1);
      ASSERT_TRUE(panel->activeInHierarchy()) << state;
      f.expectFit(*panel, state);
      // Kept as pictures for a look, when asked for.
      if (const char* dir = std::getenv("RIDECITY_RENDER_TEST_DIR"); dir && *dir)
        keepForLook(renderApp(*f.game->game), fmt::format("{}.{}", f.where(), panel->name));
    };

    // Earnings far above a full city's, so every amount comes out in the hundreds of millions, the widest short
    // text.
    gc.sv.DPS = 60000000;  // 11 hours at a 110 % share: 726 million
    gc.OpenWelcome(std::numeric_limits<int>::max());
    EXPECT_EQ(gc.TimeAway->text, "11:00:00");
    check(gc.WelcomePanel, "welcome back");
    gc.welcome.WelcomeButton1();  // the ad is pending: the panel stays
    check(gc.WelcomePanel, "welcome back, ad pending");
    gc.GetReward();

    gc.sv.DPS = 60000000;  // 15 times: 900 million
    gc.panels.OpenBonusMoney();
    check(gc.BonusMoneyPanel, "bonus money");
    gc.panels.CloseBonusMoneyPanel();

    // The get-more-gems offer is 5 to 15: reopen until it has two digits.
    for (int tries = 0; tries < 100 && gc.bonusGem < 10; ++tries) {
      gc.panels.CloseBonusGemPanel();
      gc.panels.OpenBonusGem(false);
    }
    ASSERT_GE(gc.bonusGem, 10);
    check(gc.BonusGemPanel, "bonus gems");
    gc.panels.CloseBonusGemPanel();

    gc.panels.OpenMaxSpeed();
    check(gc.MaxSpeedPanel, "max speed");
    gc.panels.CloseMaxSpeedPanel();
    gc.panels.OpenGetMoreGems();
    check(gc.GetMoreGemsPanel, "get more gems");
    gc.panels.CloseGetMoreGems();

    gc.sv.DPS = 500000;  // 1000 seconds: 500 million
    gc.panels.OpenTimeTravel();
    check(gc.TimeTravelPanel, "time travel");
    gc.panels.TimeTravelButton4();
    check(gc.TimeTravellingPanel, "travelling");
    f.game->frames(200);
    check(gc.TimeTravelEarnedPanel, "time travel earned");
    EXPECT_EQ(gc.TravelSeconds->text, "1000");
    EXPECT_EQ(gc.TravelEarned->text, "500.000m");
    gc.panels.CloseOpenTimeTravelEarned();

    // The question Back asks when no panel is open.
    Object* quit = f.scene().find("QuitPanel");
    quit->setActive(true);
    check(quit, "quit question");
  }
}

// The top bar with the widest money, the most gems, a full city's earnings, and the boost button counting down
// the longest boosts that repeated purchases make.
TEST(LabelFit, HeaderAndBoostTimeFitWithTheirLongestTexts) {
  for (const glm::ivec2 screen : windowSizes) {
    FitCheck f(screen, topSave(), true);
    GameController& gc = f.game->gc();
    EXPECT_EQ(gc.MoneyText->text, "999.999m");
    EXPECT_EQ(gc.GemText->text, "2147483647");
    // The developer's grant sends its "+" label up toward the money.
    gc.GenerateMoey();
    f.game->frames(1);
    f.expectFit(*gc.CanvasTransform, "money grant");
    gc.boost.BoostSpeed(static_cast<float>(rules::offers.maxSpeedSeconds));
    for (float seconds : {60.0f, 3599.0f, 3600.0f * 99.5f, 1e9f, 1e30f}) {
      gc.boostSpeedAnimFloat = seconds;
      f.game->frames(1);
      f.expectFit(*gc.CanvasTransform, fmt::format("boost of {} s", seconds));
    }
  }
}

TEST(LabelFit, NotificationDotsStayInsideTheScreen) {
  for (const glm::ivec2 screen : windowSizes) {
    FitCheck f(screen, richSave());
    for (Object* dot : f.game->gc().Notifications) {
      const ScreenBox b = f.fit().rectOf(*dot);
      // A dot needs a margin of its own: one that touches the edge reads as cut off.
      const float margin = 2.0f / f.unitsPerPixel();
      EXPECT_GE(b.lo.x, margin) << f.where() << " " << dot->name;
      EXPECT_LE(b.hi.x, static_cast<float>(screen.x) - margin) << f.where() << " " << dot->name;
      EXPECT_LE(b.hi.y, static_cast<float>(screen.y) - margin) << f.where() << " " << dot->name;
    }
  }
}

TEST(LabelFit, LockMessageHidesTheConditionTextsUnderItAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes)
    for (int tab : {1, 2}) {
      FitCheck f(screen, earlySave());
      GameController& gc = f.game->gc();
      gc.shop.Tab(tab);
      f.game->frames(1);
      ASSERT_TRUE(gc.Locked2->activeInHierarchy());
      const RgbaImage image = renderApp(*f.game->game);
      const ScreenBox list = f.fit().rectOf(*gc.Locked2);
      // The unmet conditions are red; under the cover not one red pixel may show.
      const int red = countPixels(image, glm::ivec2(list.lo), glm::ivec2(list.hi), [](glm::u8vec4 p) {
        return p.r > p.g + 20 && p.r > p.b + 10;
      });
      EXPECT_EQ(red, 0) << f.where() << " tab " << tab;
    }
}

TEST(LabelFit, EveryTextReadsAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes) {
    for (const std::string& save : {richSave(), earlySave(), lockSave(1)}) {
      FitCheck f(screen, save, true);
      GameController& gc = f.game->gc();
      for (int tab = 0; tab < 4; ++tab) {
        gc.shop.Tab(tab);
        f.game->frames(1);
        f.expectReadable(*gc.CanvasTransform, fmt::format("tab {}", tab));
      }
    }
    FitCheck f(screen, topSave(), true);
    GameController& gc = f.game->gc();
    gc.GenerateMoey();
    gc.boost.SpeedUp();
    f.game->frames(1);
    f.expectReadable(*gc.CanvasTransform, "money grant and a tap");
    for (Object* panel : {gc.WelcomePanel, gc.MaxSpeedPanel, gc.TimeTravelPanel, gc.TimeTravellingPanel,
                          gc.TimeTravelEarnedPanel, gc.GetMoreGemsPanel, gc.BonusGemPanel, gc.BonusMoneyPanel}) {
      panel->setActive(true);
      f.game->frames(20);
      f.expectReadable(*panel, panel->name);
      panel->setActive(false);
    }
    Object* quit = f.scene().find("QuitPanel");
    quit->setActive(true);
    f.game->frames(1);
    f.expectReadable(*quit, "quit question");
    quit->setActive(false);
    gc.Settings();
    f.game->frames(20);
    f.expectReadable(gc.settingsPanel->object(), "settings");
  }
  // The tutorial's ribbon, in a new game.
  for (const glm::ivec2 screen : windowSizes) {
    FitCheck f(screen, ridecity::test::newGameText);
    f.game->frames(1);
    f.expectReadable(*f.game->gc().CanvasTransform, "tutorial");
  }
  for (const auto& [line, contrast] : FitCheck::worstContrasts())
    if (contrast < 4.5) std::printf("%s\n", line.c_str());
}

// The gate a new player meets first, its policy text laid out with the font as drawn, as the game does.
TEST(LabelFit, ConsentGateFitsAndReadsAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes) {
    MainGameOptions o;
    o.screen = screen;
    o.firstScene = consentScene;
    MainGame game(o);
    game.game->context().measureText = [](const std::string& text, float fontSize, bool bold) {
      return offscreen().renderer().textWidth(text, fontSize, bold);
    };
    game.frames(2);
    ASSERT_EQ(game.game->scene().name(), consentScene);
    const InterfaceFit fit(game.game->scene(), offscreen().renderer().font());
    const std::string where = fmt::format("{}x{}", screen.x, screen.y);
    EXPECT_GE(fit.shownTexts().size(), 6u) << where << ": the title, the policy text's pieces and both buttons";
    EXPECT_EQ(fit.fitProblems(), std::vector<std::string>()) << where;
    const RgbaImage behind =
        InterfaceFit::drawnWithoutText(game.game->scene(), [&] { return renderApp(*game.game); });
    EXPECT_EQ(fit.readingProblems(behind), std::vector<std::string>()) << where;
  }
}

TEST(LabelFit, SettingsPanelFitsInBothItsStatesAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes) {
    FitCheck f(screen, richSave());
    GameController& gc = f.game->gc();
    gc.Settings();
    f.game->frames(20);  // the opening pop settles
    f.expectFit(gc.settingsPanel->object(), "settings");
    gc.settingsPanel->AskReset();
    f.game->frames(1);
    f.expectFit(gc.settingsPanel->object(), "settings, reset asked");
  }
}

}  // namespace
}  // namespace rc::test
