// Screenshots of a reward taken: the welcome-back fireworks as coloured confetti behind the card, and the coins
// flying from the card to the money counter.
#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "effects/Salut.h"
#include "effects/SalutPart.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;

const glm::ivec2 windows[] = {{540, 960}, {1280, 720}};

std::string named(glm::ivec2 screen) { return std::to_string(screen.x) + "x" + std::to_string(screen.y); }

glm::ivec4 pixelBox(const Object& o, glm::ivec2 screen) {
  const Rect r = o.get<RectTransform>()->canvasRect();
  const float perUnit = 1.0f / Canvas::unitsPerPixel(screen);
  return {glm::ivec2(r.min * perUnit), glm::ivec2(r.max * perUnit)};
}

// Bright, saturated pixels: confetti or coins, not the city's or the interface's muted colours.
bool vivid(glm::u8vec4 p) { return saturation(p) > 0.55f && luminance(p) > 0.35f; }

TEST(RewardsScreenshot, FireworksFlyBehindTheCardInColourAndTakingTheMoneySendsCoinsToTheCounter) {
  for (glm::ivec2 screen : windows) {
    SCOPED_TRACE(named(screen));
    MainGame g(ridecity::test::withStored(ridecity::test::pastTutorial));
    g.game->context().screenSize = screen;
    g.frames(2);
    GameController& gc = g.gc();
    gc.sv.DPS = 3000;
    gc.OpenWelcome(3600);
    g.frames(50);
    const glm::ivec4 card = pixelBox(*gc.WelcomePanel, screen);
    // Inside the card's rounded corners.
    const glm::ivec4 face = card + glm::ivec4(12, 12, -12, -12);
    const RgbaImage fireworks = shootApp(*g.game, named(screen) + ".fireworks");
    std::vector<SalutPart*> parts = g.game->scene().findComponents<SalutPart>();
    ASSERT_GT(parts.size(), 20u);
    for (SalutPart* part : parts) part->object().setActive(false);
    const RgbaImage without = renderApp(*g.game);
    for (SalutPart* part : parts) part->object().setActive(true);
    // Over the card not one pixel changes: the confetti flies behind it ...
    int overCard = 0, confetti = 0;
    for (int y = 0; y < screen.y; ++y)
      for (int x = 0; x < screen.x; ++x) {
        if (fireworks.at(x, y) == without.at(x, y)) continue;
        const bool inCard = x >= face.x && x < face.z && y >= face.y && y < face.w;
        overCard += inCard ? 1 : 0;
        confetti += !inCard && vivid(fireworks.at(x, y)) ? 1 : 0;
      }
    EXPECT_EQ(overCard, 0);
    // ... and in colour, around it.
    EXPECT_GT(confetti, 300);

    g.frames(400);  // the fireworks are over
    gc.welcome.CloseWelcome();
    g.frames(12);
    const RgbaImage flying = shootApp(*g.game, named(screen) + ".coins");
    // Coins on their way up from the card's middle to the money counter.
    const glm::ivec4 counter = pixelBox(gc.MoneyText->object(), screen);
    const int coins = countPixels(flying, {0, (card.y + card.w) / 2}, {screen.x, counter.y},
                                  [](glm::u8vec4 p) { return p.r > 200 && p.g > 140 && p.b < 90; });
    EXPECT_GT(coins, 100) << "coins in the air";
  }
}

}  // namespace
}  // namespace rc::test
