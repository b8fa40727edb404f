// Every label of the shop rows, the upgrade rows and the panels fits its rectangle, measured with the font as
// drawn, at every window size; labels never overlap, the lock message covers the list, the dots stay on screen.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <limits>
#include <map>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "game/Item.h"
#include "game/UpgradeItem.h"
#include "platform/gl/Font.h"
#include "platform/gl/InterfaceDrawer.h"
#include "settings/SettingsPanel.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;
using ridecity::test::MainGameOptions;

const glm::ivec2 windowSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1440, 2560}, {1280, 720}, {1920, 1080}};

// Screen pixels: lo inclusive, hi exclusive.
struct Box {
  glm::vec2 lo, hi;
  bool empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
  Box cut(const Box& o) const { return {glm::max(lo, o.lo), glm::min(hi, o.hi)}; }
};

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
  const Canvas& canvas() { return *scene().findComponent<Canvas>(); }
  std::string where() {
    const glm::ivec2 s = game->game->context().screenSize;
    return fmt::format("{}x{}", s.x, s.y);
  }

  Box rectOf(const Object& o) {
    const Rect r = o.get<RectTransform>()->canvasRect();
    return {canvas().canvasToScreen(r.min), canvas().canvasToScreen(r.max)};
  }
  // The part of an object's rectangle that the masks above it let through.
  Box visiblePart(const Object& o) {
    Box box = rectOf(o);
    for (const Transform* t = o.transform.parent(); t; t = t->parent())
      if (t->object().get<Mask>() && t->object().get<RectTransform>()) box = box.cut(rectOf(t->object()));
    return box;
  }

  // The pixel size a label is drawn at: its own, or smaller when it shrinks to fit.
  float pixelSizeOf(const Label& label, bool fitted = true) {
    const Box r = rectOf(label.object());
    const float own = label.fontSize * label.object().get<RectTransform>()->canvasScale().y / canvas().unitsPerPixel();
    if (!fitted || label.minFontSize <= 0.0f) return own;
    return fittedPixelSize(offscreen().renderer().font(), label.text, label.bold, own,
                           label.minFontSize * own / label.fontSize, r.hi.x - r.lo.x);
  }

  // Where a label's text lands, as the interface drawer places it.
  Box textBox(const Label& label) {
    const Box r = rectOf(label.object());
    const float pixelSize = pixelSizeOf(label);
    Font& font = offscreen().renderer().font();
    const int pixels = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const FontMetrics m = font.metrics(label.bold, pixels);
    const auto lines = splitLines(label.text);
    const float width = textBlockWidth(font, label.text, label.bold, pixelSize);
    const float height = m.lineHeight * (lines.size() - 1) + m.ascent - m.descent;
    const float x = label.align == Label::Align::Left    ? r.lo.x
                    : label.align == Label::Align::Right ? r.hi.x - width
                                                         : (r.lo.x + r.hi.x - width) * 0.5f;
    const float middle = (r.lo.y + r.hi.y) * 0.5f;
    return {{x, middle - height * 0.5f}, {x + width, middle + height * 0.5f}};
  }

  static bool under(const Label& l, const Object& root) { return under(l.object(), root); }
  static bool under(const Object& o, const Object& root) {
    for (const Transform* t = &o.transform; t; t = t->parent())
      if (&t->object() == &root) return true;
    return false;
  }
  // The lock message's cover hides the rows of the list under it, if it is dark enough to.
  bool hiddenByLock(const Object& o) {
    GameController& gc = game->gc();
    if (!gc.Locked2->activeInHierarchy() || gc.Locked2->get<Image>()->color.a < 0.85f) return false;
    return under(o, *gc.ScrollPanels[gc.tabNum]);
  }

  // The labels drawn now under a root: active, with text, inside what their masks show.
  std::vector<const Label*> shownLabels(const Object& root) {
    std::vector<const Label*> shown;
    for (const Label* l : scene().findComponents<Label>()) {
      if (!l->enabled || l->text.empty() || l->color.a <= 0.0f || !l->object().activeInHierarchy()) continue;
      if (under(*l, root) && !hiddenByLock(l->object()) && !visiblePart(l->object()).empty()) shown.push_back(l);
    }
    return shown;
  }

  // Keeps the tightest fit of the labels drawn at their own size, and the smallest share a shrunk one keeps.
  void noteRoom(const Label& l, float room, const std::string& state) {
    Tightest& tightest = tightestFits()[where()];
    const float share = pixelSizeOf(l) / pixelSizeOf(l, false);
    if (share < 1.0f && share < tightest.share)
      tightest.share = share, tightest.shrunk = fmt::format("\"{}\" in {} ({})", l.text, l.object().name, state);
    if (share >= 1.0f && room < tightest.room)
      tightest.room = room, tightest.what = fmt::format("\"{}\" in {} ({})", l.text, l.object().name, state);
  }

  // Each label's text fits its rectangle across, and no two texts overlap.
  void expectFit(const Object& root, const std::string& state) {
    const auto labels = shownLabels(root);
    EXPECT_FALSE(labels.empty()) << state;
    std::vector<Box> texts;
    for (const Label* l : labels) {
      const Box text = textBox(*l), rect = rectOf(l->object());
      EXPECT_LE(text.hi.x - text.lo.x, rect.hi.x - rect.lo.x + 1.0f)
          << where() << " " << state << ": \"" << l->text << "\" overflows " << l->object().name << " under "
          << l->object().parent()->name;
      noteRoom(*l, (rect.hi.x - rect.lo.x - (text.hi.x - text.lo.x)) * canvas().unitsPerPixel(), state);
      texts.push_back(text.cut(visiblePart(l->object())));
      // A text never runs under a button it is not part of.
      for (const Button* b : scene().findComponents<Button>()) {
        const Object& button = b->object();
        if (!button.activeInHierarchy() || !b->enabled || under(*l, button) || !under(button, root) || hiddenByLock(button))
          continue;
        EXPECT_TRUE(texts.back().cut(visiblePart(button)).empty())
            << where() << " " << state << ": \"" << l->text << "\" runs under " << button.name;
      }
      // Nor into an icon beside it, such as the coin before an amount; a picture much taller than the text is a
      // backdrop it sits on, such as the ring of the boost button.
      const float textHeight = text.hi.y - text.lo.y;
      for (const Transform* sibling : l->object().parent()->transform.children()) {
        const Object& icon = sibling->object();
        const Image* picture = icon.get<Image>();
        if (!picture || picture->sprite.empty() || !icon.activeInHierarchy() || icon.get<Button>()) continue;
        const Box iconBox = visiblePart(icon);
        if (iconBox.hi.y - iconBox.lo.y > 2.0f * textHeight) continue;
        const Box into = texts.back().cut(iconBox);
        EXPECT_TRUE(into.empty()) << where() << " " << state << ": \"" << l->text << "\" runs into " << icon.name
                                  << " by " << into.hi.x - into.lo.x << " x " << into.hi.y - into.lo.y << " px";
      }
    }
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_TRUE(texts[i].cut(texts[j]).empty() || texts[i].empty() || texts[j].empty())
            << where() << " " << state << ": \"" << labels[i]->text << "\" overlaps \"" << labels[j]->text << "\"";
  }

  // Every label drawn now under a root reads easily: at least 14 pixels high as on a 540-wide phone, and a
  // contrast of 4.5:1 with what is drawn behind it (its rim, when it has one), 3:1 for text of 24 such pixels
  // and more.
  void expectReadable(const Object& root, const std::string& state) {
    const auto labels = shownLabels(root);
    EXPECT_FALSE(labels.empty()) << state;
    const RgbaImage behind = withoutText();
    const glm::ivec2 screen = game->game->context().screenSize;
    for (const Label* l : labels) {
      const std::string what = fmt::format("{} {}: \"{}\" in {} under {}", where(), state, l->text, l->object().name,
                                           l->object().parent()->name);
      // Pixels high on a 540-wide phone, where a canvas unit is 1.2 pixels.
      const float height = pixelSizeOf(*l) * canvas().unitsPerPixel() * 1.2f;
      EXPECT_GE(height, 14.0f - 0.01f) << what << " is " << height << " px high";
      const double needed = height >= 24.0f - 0.01f ? 3.0 : 4.5;
      const double worst = worstContrast(*l, behind, screen);
      EXPECT_GE(worst, needed) << what << " has a contrast of " << worst << ":1";
      worstContrasts()[fmt::format("{:5.2f} {}", worst, what)] = worst;
    }
    // Kept as pictures for a look, when asked for, in a phone's window and a landscape one.
    const char* dir = std::getenv("RIDECITY_RENDER_TEST_DIR");
    if (dir && *dir && (screen == glm::ivec2(540, 960) || screen == glm::ivec2(1280, 720)))
      keepForLook(renderApp(*game->game), fmt::format("{}.{}", where(), state));
  }

  // The frame drawn with every text hidden: what each text lies on.
  RgbaImage withoutText() {
    std::vector<Label*> hidden;
    for (Label* l : scene().findComponents<Label>())
      if (l->enabled) l->enabled = false, hidden.push_back(l);
    RgbaImage image = renderApp(*game->game);
    for (Label* l : hidden) l->enabled = true;
    return image;
  }

  // The contrast of a label's ink with its rim, or with the pixels under its text where it has none, ignoring
  // the few worst (the anti-aliased edge of a card reaching into the text's box).
  double worstContrast(const Label& l, const RgbaImage& behind, glm::ivec2 screen);
  static std::map<std::string, double>& worstContrasts() {
    static std::map<std::string, double> all;
    return all;
  }

  std::unique_ptr<MainGame> game;
};

// The relative luminance of an sRGB colour.
double luminanceOf(glm::dvec3 c) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrastOf(glm::dvec3 a, glm::dvec3 b) {
  const double la = luminanceOf(a), lb = luminanceOf(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double FitCheck::worstContrast(const Label& l, const RgbaImage& behind, glm::ivec2 screen) {
  const glm::dvec3 ink(l.color);
  if (l.outline.a >= 1.0f) return contrastOf(ink, glm::dvec3(l.outline));
  const Box text = textBox(l).cut(visiblePart(l.object())).cut({glm::vec2(0.0f), glm::vec2(screen)});
  std::vector<double> contrasts;
  for (int y = static_cast<int>(std::ceil(text.lo.y)); y < static_cast<int>(text.hi.y); ++y)
    for (int x = static_cast<int>(std::ceil(text.lo.x)); x < static_cast<int>(text.hi.x); ++x) {
      const glm::dvec3 under = glm::dvec3(rgb(behind.at(x, y)));
      // A see-through ink lies over what is behind it.
      contrasts.push_back(contrastOf(glm::mix(under, ink, static_cast<double>(l.color.a)), under));
    }
  if (contrasts.empty()) return 21.0;
  std::sort(contrasts.begin(), contrasts.end());
  return contrasts[contrasts.size() / 50];
}

TEST(LabelFit, ShopRowsUpgradeRowsAndTheScreenAroundThemFitAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes)
    for (const std::string& save : {richSave(), earlySave(), topSave(), lockSave(0), lockSave(1), lockSave(2),
                                     lockSave(3)}) {
      FitCheck f(screen, save);
      for (int tab = 0; tab < 4; ++tab) {
        f.game->gc().Tab(tab);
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
        gc.UpdateItems();
        for (int n = 0; n < 22; ++n) {
          const Box text = f.textBox(*gc.Items[n]->ButtonCostText);
          if (text.hi.x - text.lo.x > widest[n]) widest[n] = text.hi.x - text.lo.x, widestLevel[n] = level;
        }
      }
      gc.sv.items = widestLevel;
      gc.UpdateItems();
      for (int tab = 0; tab < 3; ++tab) {
        gc.Tab(tab);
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
    gc.WelcomeButton1();  // the ad is pending: the panel stays
    check(gc.WelcomePanel, "welcome back, ad pending");
    gc.GetReward();

    gc.sv.DPS = 60000000;  // 15 times: 900 million
    gc.OpenBonusMoney();
    check(gc.BonusMoneyPanel, "bonus money");
    gc.CloseBonusMoneyPanel();

    // The get-more-gems offer is 5 to 15: reopen until it has two digits.
    for (int tries = 0; tries < 100 && gc.bonusGem < 10; ++tries) {
      gc.CloseBonusGemPanel();
      gc.OpenBonusGem(false);
    }
    ASSERT_GE(gc.bonusGem, 10);
    check(gc.BonusGemPanel, "bonus gems");
    gc.CloseBonusGemPanel();

    gc.OpenMaxSpeed();
    check(gc.MaxSpeedPanel, "max speed");
    gc.CloseMaxSpeedPanel();
    gc.OpenGetMoreGems();
    check(gc.GetMoreGemsPanel, "get more gems");
    gc.CloseGetMoreGems();

    gc.sv.DPS = 500000;  // 1000 seconds: 500 million
    gc.OpenTimeTravel();
    check(gc.TimeTravelPanel, "time travel");
    gc.TimeTravelButton4();
    check(gc.TimeTravellingPanel, "travelling");
    f.game->frames(200);
    check(gc.TimeTravelEarnedPanel, "time travel earned");
    EXPECT_EQ(gc.TravelSeconds->text, "1000");
    EXPECT_EQ(gc.TravelEarned->text, "500.000m");
    gc.CloseOpenTimeTravelEarned();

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
    gc.BoostSpeed();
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
      const Box b = f.rectOf(*dot);
      // A dot needs a margin of its own: one that touches the edge reads as cut off.
      const float margin = 2.0f / f.canvas().unitsPerPixel();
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
      gc.Tab(tab);
      f.game->frames(1);
      ASSERT_TRUE(gc.Locked2->activeInHierarchy());
      const RgbaImage image = renderApp(*f.game->game);
      const Box list = f.rectOf(*gc.Locked2);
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
        gc.Tab(tab);
        f.game->frames(1);
        f.expectReadable(*gc.CanvasTransform, fmt::format("tab {}", tab));
      }
    }
    FitCheck f(screen, topSave(), true);
    GameController& gc = f.game->gc();
    gc.GenerateMoey();
    gc.SpeedUp();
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
