// Every label of the shop rows, the upgrade rows and the panels fits its rectangle, measured with the font as
// drawn, at every window size; labels never overlap, the lock message covers the list, the dots stay on screen.
#include <fmt/format.h>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "game/Item.h"
#include "game/UpgradeItem.h"
#include "platform/sdl/Font.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;
using ridecity::test::MainGameOptions;

const glm::ivec2 windowSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1440, 2560}, {1280, 720}};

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

class FitCheck {
public:
  FitCheck(glm::ivec2 screen, const std::string& save) {
    MainGameOptions o;
    o.screen = screen;
    o.stored = save;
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

  // Where a label's text lands, as the interface drawer places it.
  Box textBox(const Label& label) {
    const RectTransform& rect = *label.object().get<RectTransform>();
    const float pixelSize = label.fontSize * rect.canvasScale().y / canvas().unitsPerPixel();
    const int pixels = std::max(1, static_cast<int>(std::lround(pixelSize)));
    Font& font = offscreen().renderer().font();
    const FontMetrics m = font.metrics(label.bold, pixels);
    const auto lines = splitLines(label.text);
    float width = 0.0f;
    for (const auto& line : lines) width = std::max(width, font.lineWidth(label.bold, pixels, line));
    const float height = m.lineHeight * (lines.size() - 1) + m.ascent - m.descent;
    const Box r = rectOf(label.object());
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
      texts.push_back(text.cut(visiblePart(l->object())));
      // A text never runs under a button it is not part of.
      for (const Button* b : scene().findComponents<Button>()) {
        const Object& button = b->object();
        if (!button.activeInHierarchy() || !b->enabled || under(*l, button) || !under(button, root) || hiddenByLock(button))
          continue;
        EXPECT_TRUE(texts.back().cut(visiblePart(button)).empty())
            << where() << " " << state << ": \"" << l->text << "\" runs under " << button.name;
      }
    }
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_TRUE(texts[i].cut(texts[j]).empty() || texts[i].empty() || texts[j].empty())
            << where() << " " << state << ": \"" << labels[i]->text << "\" overlaps \"" << labels[j]->text << "\"";
  }

  std::unique_ptr<MainGame> game;
};

TEST(LabelFit, ShopRowsUpgradeRowsAndTheScreenAroundThemFitAtEveryWindowSize) {
  for (const glm::ivec2 screen : windowSizes)
    for (const std::string& save : {richSave(), earlySave()}) {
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

TEST(LabelFit, LockMessageHidesTheConditionTextsUnderIt) {
  FitCheck f({540, 960}, earlySave());
  GameController& gc = f.game->gc();
  gc.Tab(2);
  f.game->frames(1);
  ASSERT_TRUE(gc.Locked2->activeInHierarchy());
  const RgbaImage image = renderApp(*f.game->game);
  const Box list = f.rectOf(*gc.Locked2);
  // The unmet conditions are red; under the cover not one red pixel may show.
  const int red = countPixels(image, glm::ivec2(list.lo), glm::ivec2(list.hi), [](glm::u8vec4 p) {
    return p.r > p.g + 20 && p.r > p.b + 10;
  });
  EXPECT_EQ(red, 0);
}

}  // namespace
}  // namespace rc::test
