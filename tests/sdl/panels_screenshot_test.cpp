// Screenshots of the welcome-back panel: its card, labels and buttons drawn over the dimmed game, and the
// get-more-gems panel drawn over it when gems run short.
#include <functional>

#include "../rewards/RewardsGame.h"
#include "RenderFixture.h"

namespace rc::test {
namespace {

using ridecity::test::atText;
using ridecity::test::returningGameText;
using ridecity::test::RewardsGame;

glm::vec3 rgb255(float r, float g, float b) { return glm::vec3(r, g, b) / 255.0f; }

const glm::vec3 cardCream = rgb255(247, 245, 232);
const glm::vec3 videoPurple = rgb255(143, 97, 230);
const glm::vec3 gemBlue = rgb255(41, 158, 219);
const glm::vec3 takeGreen = rgb255(77, 189, 120);
const glm::vec3 ink = rgb255(0, 78, 105);
const glm::vec3 white = rgb255(255, 255, 255);
// The top bar's white under the backdrop: 72 % of its dark teal over 28 % of the white.
const glm::vec3 dimmedWhite = rgb255(71, 101, 111);

struct Box {
  glm::ivec2 lo, hi;
};

bool near(glm::vec3 a, glm::vec3 b, float tolerance = 10.0f / 255.0f) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.r, d.g, d.b}) <= tolerance;
}

float share(const RgbaImage& image, Box box, glm::vec3 colour) {
  const glm::ivec2 size = box.hi - box.lo;
  if (size.x <= 0 || size.y <= 0) return 0.0f;
  return static_cast<float>(countPixels(image, box.lo, box.hi, [&](glm::u8vec4 p) { return near(rgb(p), colour); })) /
         static_cast<float>(size.x * size.y);
}

// A returning player three hours away: the welcome-back panel is open at launch.
class WelcomeShot {
public:
  WelcomeShot() : r(returningGameText(302, 50, 4), atText(2023, 11, 14, 19, 13, 20)) {
    // The opening pop settles and the fireworks burn out.
    r.seconds(6.5f);
  }

  Box box(const std::string& name) {
    const Object* o = r.scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return box(*o);
  }
  Box box(const Object& o) {
    const Canvas& canvas = *r.scene().findComponent<Canvas>();
    const Rect rect = o.get<RectTransform>()->canvasRect();
    return {glm::ivec2(glm::ceil(canvas.canvasToScreen(rect.min))),
            glm::ivec2(glm::floor(canvas.canvasToScreen(rect.max)))};
  }
  RgbaImage shot() { return shootApp(*r.g->game); }

  RewardsGame r;
};

TEST(PanelsScreenshot, WelcomeBackPanelIsDrawnOverTheDimmedGame) {
  WelcomeShot s;
  GameController& gc = s.r.gc();
  ASSERT_TRUE(gc.WelcomePanel->activeInHierarchy());
  const RgbaImage image = s.shot();
  EXPECT_GT(share(image, s.box(*gc.WelcomePanel), cardCream), 0.5f);
  // Each button shows its own face: the video's purple, the gems' blue and the collect green.
  EXPECT_GT(share(image, s.box("WelcomeButton1"), videoPurple), 0.4f);
  EXPECT_GT(share(image, s.box("WelcomeButton2"), gemBlue), 0.4f);
  EXPECT_GT(share(image, s.box("CloseWelcome"), takeGreen), 0.4f);
  // The play sign and the captions are drawn on the buttons.
  EXPECT_GT(share(image, s.box(s.r.scene().find("WelcomeButton1")->child(0)), white), 0.1f);
  EXPECT_GT(share(image, s.box(s.r.scene().find("CloseWelcome")->child(0)), white), 0.03f);
  // The four labels carry their texts in ink.
  for (const rc::Label* label : {gc.TimeAway, gc.TimeLimit, gc.Share, gc.WelcomeAmount})
    EXPECT_GT(share(image, s.box(label->object()), ink), 0.02f) << label->object().name;
  // The top bar lies under the backdrop.
  EXPECT_GT(share(image, s.box("TopBar"), dimmedWhite), 0.3f);
}

TEST(PanelsScreenshot, GetMoreGemsPanelIsDrawnOverTheWelcomeBackPanel) {
  WelcomeShot s;
  GameController& gc = s.r.gc();
  gc.welcome.WelcomeButton2();
  s.r.seconds(0.5f);
  const RgbaImage image = s.shot();
  const Box gems = s.box(*gc.GetMoreGemsPanel);
  EXPECT_GT(share(image, gems, cardCream), 0.5f);
  EXPECT_GT(share(image, s.box("GetMoreGemsButton"), videoPurple), 0.4f);
  // The welcome-back card's top, above the get-more-gems card, is dimmed by the second backdrop.
  const Box welcome = s.box(*gc.WelcomePanel);
  const Box strip{{welcome.lo.x + 20, gems.hi.y + 4}, {welcome.hi.x - 20, welcome.hi.y - 4}};
  ASSERT_GT(strip.hi.y - strip.lo.y, 20);
  EXPECT_LT(share(image, strip, cardCream), 0.02f);
}

TEST(PanelsScreenshot, ClockHandsAreDrawnTurned) {
  RewardsGame r;
  GameController& gc = r.gc();
  gc.panels.OpenTimeTravelling();
  r.g->frames(45);  // 0.75 s: the short hand has made an eighth of a turn forward
  const RgbaImage image = renderApp(*r.g->game);
  const Canvas& canvas = *r.scene().findComponent<Canvas>();
  const Object& face = gc.TimeTravellingPanel->child(1);
  const glm::vec2 pin = canvas.canvasToScreen(face.get<RectTransform>()->canvasRect().center());
  const float pixelsPerUnit = 1.0f / canvas.unitsPerPixel();
  auto colourAt = [&](float degrees, float units) {
    const float a = glm::radians(degrees);
    const glm::vec2 p = pin + glm::vec2(-std::sin(a), std::cos(a)) * units * pixelsPerUnit;
    return rgb(image.at(static_cast<int>(p.x), static_cast<int>(p.y)));
  };
  // The navy hand points up and to the left, where the dial is otherwise white.
  const glm::vec3 hand = colourAt(45.0f, 40.0f), dial = colourAt(-45.0f, 40.0f);
  EXPECT_TRUE(near(hand, ink, 40.0f / 255.0f)) << hand.r << " " << hand.g << " " << hand.b;
  EXPECT_TRUE(near(dial, white)) << dial.r << " " << dial.g << " " << dial.b;
}

}  // namespace
}  // namespace rc::test
