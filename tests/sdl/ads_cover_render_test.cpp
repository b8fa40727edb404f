// The simulated network's banner and full-screen ad, drawn by the real renderer over the real game.
#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "ads/AdsReward.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;

bool near(glm::u8vec4 p, glm::vec3 c, float tolerance = 10.0f / 255.0f) {
  const glm::vec3 d = glm::abs(rgb(p) - c);
  return std::max({d.r, d.g, d.b}) <= tolerance;
}

float share(const RgbaImage& image, glm::ivec2 lo, glm::ivec2 hi, glm::vec3 colour) {
  const int n = countPixels(image, lo, hi, [&](glm::u8vec4 p) { return near(p, colour); });
  return static_cast<float>(n) / static_cast<float>((hi.x - lo.x) * (hi.y - lo.y));
}

int differing(const RgbaImage& a, const RgbaImage& b, glm::ivec2 lo, glm::ivec2 hi) {
  int n = 0;
  for (int y = lo.y; y < hi.y; ++y)
    for (int x = lo.x; x < hi.x; ++x) n += a.at(x, y) != b.at(x, y) ? 1 : 0;
  return n;
}

const glm::vec3 bannerBlue{0.18f, 0.20f, 0.30f};
const glm::vec3 cardOrange{0.96f, 0.55f, 0.20f};
const glm::vec3 closeGrey{0.45f, 0.45f, 0.50f};
const glm::vec3 closeLight{0.95f, 0.95f, 0.95f};

TEST(AdCoverRender, TheBannerSitsAtTheBottomCentreAndAShownAdCoversTheWindowWithCountdownAndClose) {
  MainGame game;
  SimulatedAdNetwork& ads = game.game->ads();
  ads.setFillRate(1.0);
  game.frames(1);
  ads.completePending();
  ASSERT_TRUE(ads.bannerShown());
  const RgbaImage plain = renderApp(*game.game);
  // The banner is 384 x 60 pixels at the bottom centre of the 540 x 960 window; the game shows beside it.
  EXPECT_GT(share(plain, {90, 5}, {450, 55}, bannerBlue), 0.6f);
  EXPECT_LT(share(plain, {5, 5}, {70, 55}, bannerBlue), 0.05f);
  EXPECT_LT(share(plain, {90, 65}, {450, 100}, bannerBlue), 0.05f);

  ads.load(AdFormat::Rewarded, AdsReward::adsRewardedID);
  ads.completePending();
  ads.show(AdFormat::Rewarded, AdsReward::adsRewardedID, "", "");
  const RgbaImage early = renderApp(*game.game);
  EXPECT_GT(share(early, {70, 420}, {470, 670}, cardOrange), 0.5f);
  EXPECT_LT(share(early, {90, 5}, {450, 55}, bannerBlue), 0.05f) << "the ad covers the banner too";
  EXPECT_LT(luminance(early.at(20, 900)), 0.2f) << "the cover darkens the whole window";
  // Opaque: one flat colour over the game at its top left, where the header and the city lie.
  const glm::u8vec4 cover = early.at(20, 900);
  EXPECT_EQ(countPixels(early, {0, 780}, {300, 960}, [&](glm::u8vec4 p) { return p != cover; }), 0)
      << "nothing of the game shows through the ad";
  const ScreenOverlay::Box close = SimulatedAdNetwork::closeBox({540, 960});
  const glm::ivec2 closeLo = glm::ivec2(close.min) + 4, closeHi = glm::ivec2(close.max) - 4;
  EXPECT_GT(share(early, closeLo, closeHi, closeGrey), 0.3f) << "dim while closing pays nothing";

  for (int i = 0; i < 20 * 60; ++i) ads.tick(1.0f / 60.0f);
  const RgbaImage watched = renderApp(*game.game);
  EXPECT_GT(share(watched, closeLo, closeHi, closeLight), 0.3f);
  // The countdown line under the card changes as it runs.
  EXPECT_GT(differing(early, watched, {54, 269}, {486, 364}), 200);
}

}  // namespace
}  // namespace rc::test
