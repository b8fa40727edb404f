// The settings panel drawn by the real renderer and worked through clicks: the gear opens it, the switch turns
// grey when haptics go off, the reset asks first, cancel brings the controls back, the cross closes it, and a
// confirmed reset starts a new player with the panel gone.
#include "../settings/SettingsGame.h"
#include "RenderFixture.h"

namespace rc::test {
namespace {

using ridecity::test::newGameText;
using ridecity::test::SettingsGame;

glm::vec3 rgb255(float r, float g, float b) { return glm::vec3(r, g, b) / 255.0f; }

const glm::vec3 cardCream = rgb255(247, 245, 232);
const glm::vec3 switchOn = rgb255(77, 189, 120);
const glm::vec3 switchOff = rgb255(158, 168, 179);
const glm::vec3 danger = rgb255(217, 82, 71);
const glm::vec3 ink = rgb255(0, 78, 105);

bool near(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.r, d.g, d.b}) <= 10.0f / 255.0f;
}

class SettingsShot {
public:
  SettingsShot() { s.g->frames(10); }

  // The screen pixels of an object's rectangle as it is laid out now, kept under a name.
  void remember(const std::string& name, const Object& o) {
    const Canvas& canvas = *s.scene().findComponent<Canvas>();
    const Rect rect = o.get<RectTransform>()->canvasRect();
    boxes[name] = {glm::ivec2(glm::ceil(canvas.canvasToScreen(rect.min))),
                   glm::ivec2(glm::floor(canvas.canvasToScreen(rect.max)))};
  }
  void remember(const std::string& name) {
    const Object* o = s.scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    remember(name, *o);
  }
  // The share of a remembered box in a colour, in a fresh frame.
  float share(const std::string& name, glm::vec3 colour) {
    const auto [lo, hi] = boxes.at(name);
    const int matching = countPixels(image, lo, hi, [&](glm::u8vec4 p) { return near(rgb(p), colour); });
    return static_cast<float>(matching) / static_cast<float>((hi.x - lo.x) * (hi.y - lo.y));
  }
  void shoot(const std::string& step) {
    image = shootApp(*s.g->game, step);
  }
  // A click, then the card's opening pop settles.
  void click(const std::string& name) {
    s.click(name);
    s.g->frames(20);
  }

  SettingsGame s;
  RgbaImage image;
  std::map<std::string, std::pair<glm::ivec2, glm::ivec2>> boxes;
};

TEST(SettingsPanelScreenshot, EveryControlWorksThroughClicks) {
  SettingsShot t;
  for (const char* name : {"SettingsButton", "SettingsPanel", "HapticsButton", "ResetButton", "ConfirmReset"})
    t.remember(name);
  t.remember("Title", t.s.panel().object().child(0));
  t.shoot("closed");
  EXPECT_GT(t.share("SettingsButton", ink), 0.15f) << "the gear";
  EXPECT_LT(t.share("Title", cardCream), 0.05f);

  t.click("SettingsButton");
  t.shoot("open");
  EXPECT_GT(t.share("SettingsPanel", cardCream), 0.5f);
  EXPECT_GT(t.share("HapticsButton", switchOn), 0.4f);
  EXPECT_GT(t.share("ResetButton", danger), 0.4f);

  t.click("HapticsButton");
  t.shoot("haptics-off");
  EXPECT_GT(t.share("HapticsButton", switchOff), 0.4f);
  EXPECT_LT(t.share("HapticsButton", switchOn), 0.02f);
  EXPECT_FALSE(t.s.gc().playerChoices.haptics);

  t.click("PrivacyButton");
  ASSERT_EQ(t.s.g->browser.opened.size(), 1u);

  t.click("ResetButton");
  t.shoot("asked");
  EXPECT_GT(t.share("ConfirmReset", danger), 0.4f);
  EXPECT_LT(t.share("HapticsButton", switchOff), 0.02f) << "the usual controls give way to the question";

  t.click("CancelReset");
  t.shoot("cancelled");
  EXPECT_GT(t.share("ResetButton", danger), 0.4f);
  EXPECT_LT(t.share("ConfirmReset", danger), 0.02f);
  EXPECT_EQ(t.s.gc().sv.money, 5000);

  t.click("CloseSettings");
  t.shoot("closed-again");
  EXPECT_LT(t.share("Title", cardCream), 0.05f);
  EXPECT_EQ(t.s.gc().uiOpened, 0);

  t.click("SettingsButton");
  t.click("ResetButton");
  t.click("ConfirmReset");
  t.shoot("reset");
  EXPECT_LT(t.share("Title", cardCream), 0.05f);
  EXPECT_LT(t.share("SettingsButton", ink), 0.02f) << "the lessons hold the gear back";
  EXPECT_EQ(t.s.store().getString("sv"), newGameText);
}

}  // namespace
}  // namespace rc::test
