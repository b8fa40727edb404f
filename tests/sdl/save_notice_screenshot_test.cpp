// A save that fails is shown: with a read-only folder or a full disk the banner under the top bar says so in the
// real renderer's pixels, and it goes once a write succeeds.
#include "../platform/RefusingDisk.h"
#include "../settings/SettingsGame.h"
#include "RenderFixture.h"
#include "progress/SaveNotice.h"

namespace rc::test {
namespace {

using ridecity::test::SettingsGame;

const glm::vec3 danger = glm::vec3(217, 82, 71) / 255.0f;

// The share of the banner's box drawn in the warning colour.
float bannerShare(SettingsGame& s, const std::string& step) {
  const RgbaImage image = shootApp(*s.g->game, step);
  const Object* banner = s.scene().find("SaveBanner");
  const Canvas& canvas = *s.scene().findComponent<Canvas>();
  const Rect rect = banner->get<RectTransform>()->canvasRect();
  const glm::ivec2 lo(glm::ceil(canvas.canvasToScreen(rect.min))), hi(glm::floor(canvas.canvasToScreen(rect.max)));
  const int matching = countPixels(image, lo, hi, [](glm::u8vec4 p) {
    const glm::vec3 d = glm::abs(rgb(p) - danger);
    return std::max({d.r, d.g, d.b}) <= 12.0f / 255.0f;
  });
  return static_cast<float>(matching) / static_cast<float>((hi.x - lo.x) * (hi.y - lo.y));
}

// A payout's write, the next scheduled flush, the disk's answer, and the frame that reads it.
void writeAndWait(SettingsGame& s) {
  s.gc().GenerateMoey();
  s.g->frames(70);
  s.store().waitForDisk(2.0);
  s.g->frames(2);
}

TEST(SaveNoticeScreenshot, AReadOnlyFolderOrAFullDiskShowTheBannerUntilAWriteSucceeds) {
  SettingsGame s;
  auto disk = std::make_shared<RefusingDisk>();
  s.fileLayer = disk;
  s.relaunch();
  s.g->frames(10);
  EXPECT_LT(bannerShare(s, "saving"), 0.02f);

  const struct {
    const char* error;
    const char* text;
  } cases[] = {{"Read-only file system", "Progress can't be saved: folder read-only"},
               {"No space left on device", "Progress can't be saved: disk full"}};
  for (const auto& c : cases) {
    disk->refuse(c.error);
    writeAndWait(s);
    const SaveNotice& notice = *s.scene().findComponent<SaveNotice>();
    ASSERT_TRUE(notice.Banner->activeInHierarchy()) << c.error;
    EXPECT_EQ(notice.Text->text, c.text);
    EXPECT_GT(bannerShare(s, c.error), 0.5f) << c.error;
  }

  disk->refuse("");
  writeAndWait(s);
  EXPECT_FALSE(s.shown("SaveBanner"));
  EXPECT_LT(bannerShare(s, "saved-again"), 0.02f);
}

}  // namespace
}  // namespace rc::test
