// The interface pass: images and their fills, labels (alignment, size on screen), masks, button states,
// inactive objects, and the written PNG.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/gl/InterfaceFit.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace rc::test {
namespace {

// These colours sit far apart in at least one channel, so a sample taken from the wrong image or
// from bare backdrop misses near() by much more than its tolerance.
const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 blue{0.1f, 0.2f, 0.9f, 1.0f};
const glm::vec4 white{1.0f};

// Compares 8-bit channels and ignores alpha. Adding 0.5 before the conversion to integers rounds
// instead of truncating: 0.1 becomes 25.5 + 0.5 = 26, and a tolerance of 6 then accepts 20 to 32.
bool near(glm::u8vec4 p, glm::vec4 c, int tolerance = 6) {
  const glm::ivec3 want(glm::vec3(c) * 255.0f + 0.5f);
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
         std::abs(p.b - want.b) <= tolerance;
}

// All three channels must be low, so red (230, 26, 26) and blue (26, 51, 230) images never count
// as ink. Mid grey text at 128 does not count either; only near-black text can be measured with
// this.
bool dark(glm::u8vec4 p) { return p.r < 110 && p.g < 110 && p.b < 110; }

// A white full-screen backdrop, so text and clipped areas are easy to tell apart.
class InterfaceScene : public RenderScene {
public:
  explicit InterfaceScene(glm::ivec2 screen = {540, 960}) : RenderScene(screen) {
    // Added in the constructor, so whatever a test adds later is drawn over it. It spans the whole
    // 450 x 800 canvas, which in the default 540 x 960 window gives 1.2 pixels to a unit.
    image("Backdrop", nullptr, {0, 0}, {450, 800}, white);
  }
  // Returns the label itself so that a test can go on to set its smallest size, colour or outline
  // before rendering. Each object gets the name "Label", so the fit tests tell problems apart by
  // the text.
  Label& label(const std::string& text, glm::vec2 lowerLeft, glm::vec2 size, Label::Align align, float fontSize) {
    auto& l = widget("Label", nullptr, lowerLeft, size).add<Label>();
    l.text = text;
    l.align = align;
    l.fontSize = fontSize;
    return l;
  }
};

TEST(InterfaceRender, ImagesAndALabelShowTheirColoursInTheirRectangles) {
  InterfaceScene s;
  s.image("Left", nullptr, {50, 500}, {150, 100}, red);
  s.image("Right", nullptr, {250, 500}, {150, 100}, blue);
  s.label("Hello", {50, 300}, {350, 80}, Label::Align::Center, 40.0f);
  const RgbaImage image = s.render();
  EXPECT_TRUE(near(image.at(150, 660), red));    // canvas (125, 550)
  EXPECT_TRUE(near(image.at(390, 660), blue));   // canvas (325, 550)
  EXPECT_TRUE(near(image.at(270, 500), white));  // between the two
  const int ink = countPixels(image, canvasPixel({50, 300}), canvasPixel({400, 380}), dark);
  EXPECT_GT(ink, 300);
  // This band stops ten units under the label's rectangle, so any ink in it means the text was
  // placed or spilled too low.
  EXPECT_EQ(countPixels(image, canvasPixel({50, 200}), canvasPixel({400, 290}), dark), 0);
}

TEST(InterfaceRender, LabelAlignmentPlacesTheTextInItsRectangle) {
  struct Case {
    Label::Align align;
    float lo, hi;  // expected part of the rectangle's width holding the ink's centre
  };
  for (const Case& c : {Case{Label::Align::Left, 0.0f, 0.3f}, Case{Label::Align::Center, 0.4f, 0.6f},
                        Case{Label::Align::Right, 0.7f, 1.0f}}) {
    InterfaceScene s;
    s.label("abc", {25, 300}, {400, 60}, c.align, 30.0f);
    const RgbaImage image = s.render();
    const glm::ivec2 lo = canvasPixel({25, 300}), hi = canvasPixel({425, 360});
    // The mean x of the dark pixels serves as the ink's centre. The rectangle runs from pixel 30
    // to 510, so a centred text must have its mean between 30 + 0.4 * 480 = 222 and 30 + 0.6 * 480
    // = 318.
    double sum = 0.0;
    int n = 0;
    for (int y = lo.y; y < hi.y; ++y)
      for (int x = lo.x; x < hi.x; ++x)
        if (dark(image.at(x, y))) sum += x, ++n;
    // Has to stop the test here: without ink the next step would divide by zero.
    ASSERT_GT(n, 0);
    const float where = static_cast<float>((sum / n - lo.x) / (hi.x - lo.x));
    EXPECT_GT(where, c.lo) << static_cast<int>(c.align);
    EXPECT_LT(where, c.hi) << static_cast<int>(c.align);
  }
}

TEST(InterfaceRender, TextIsRasterisedAtTheSizeItHasOnScreen) {
  // Measures from the lowest dark row to the highest. The two lines of text make the distance
  // cover the line spacing as well as the letter height, so both have to scale with the window.
  auto inkHeight = [](glm::ivec2 screen) {
    InterfaceScene s(screen);
    s.label("I\nI", {100, 300}, {250, 200}, Label::Align::Center, 40.0f);
    const RgbaImage image = s.render();
    // Rows are scanned upward: bottom keeps the first dark row and top is overwritten until the
    // last. With no ink both stay -1 and the result is 0, which the check on the small height
    // catches before it is used as a divisor.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.size.y; ++y)
      for (int x = 0; x < image.size.x; ++x)
        if (dark(image.at(x, y))) {
          if (bottom < 0) bottom = y;
          top = y;
        }
    return top - bottom;
  };
  const int small = inkHeight({540, 960});
  const int large = inkHeight({1080, 1920});
  ASSERT_GT(small, 20);
  // The window doubles in both directions, so the ink should too. The tolerance absorbs rounding
  // to whole pixels: a small height of 50 accepts a large one between 96 and 104.
  EXPECT_NEAR(static_cast<float>(large) / small, 2.0f, 0.08f);
}

// The dark pixels' bounds: lower-left inclusive, upper-right exclusive.
std::pair<glm::ivec2, glm::ivec2> inkBounds(const RgbaImage& image) {
  // The bounds start inside out, so the first dark pixel sets both: a lone pixel at (5, 7) gives
  // (5, 7) and (6, 8). An image without ink returns lo above hi, and a size taken from that is
  // negative.
  glm::ivec2 lo(image.size), hi(0);
  for (int y = 0; y < image.size.y; ++y)
    for (int x = 0; x < image.size.x; ++x)
      if (dark(image.at(x, y))) lo = glm::min(lo, {x, y}), hi = glm::max(hi, {x + 1, y + 1});
  return {lo, hi};
}

TEST(InterfaceRender, ALabelAllowedToShrinkFitsItsRectangleButNeverDropsBelowItsSmallestSize) {
  struct Case {
    const char* text;
    float minFontSize;
    bool inside;       // the ink stays inside the rectangle across
    // The share follows the font size. A text held at its smallest size gives 35 / 40 = 0.875; the
    // one that shrinks freely ends near 0.38 * 40 = 15 units, still above its limit of 10.
    float heightShare;  // ink height against the same text at its own size
  };
  const Case cases[] = {
      {"WWWWWWWWWW", 0.0f, false, 1.0f},   // no rule: runs out of the rectangle
      {"WWWWWWWWWW", 10.0f, true, 0.38f},  // shrinks to fit
      {"WWWWWWWWWW", 35.0f, false, 0.875f},  // stops at its smallest size
      {"WW", 10.0f, true, 1.0f},           // fits: drawn at its own size
  };
  for (const Case& c : cases) {
    // Builds a new scene for each call, so the two renders differ in the smallest size alone. Zero
    // turns shrinking off, which makes the second render the reference at the label's own size.
    auto draw = [&](float minFontSize) {
      InterfaceScene s;
      s.label(c.text, {150, 300}, {150, 60}, Label::Align::Center, 40.0f).minFontSize = minFontSize;
      return inkBounds(s.render());
    };
    const auto [lo, hi] = draw(c.minFontSize);
    const auto [ownLo, ownHi] = draw(0.0f);
    // Checks across only: the rectangle covers pixels 180 to 360. The height is compared
    // separately below, so a text merely squeezed sideways would pass here but fail there.
    const bool inside = lo.x >= canvasPixel({150, 300}).x && hi.x <= canvasPixel({300, 360}).x;
    EXPECT_EQ(inside, c.inside) << c.text << " " << c.minFontSize;
    const float share = static_cast<float>(hi.y - lo.y) / static_cast<float>(ownHi.y - ownLo.y);
    EXPECT_NEAR(share, c.heightShare, 0.06f) << c.text << " " << c.minFontSize;
  }
}

TEST(InterfaceRender, FillMethodsCutTheImage) {
  struct Case {
    Image::Fill method;
    // With a fill of 0.4 the horizontal cut falls at x = 100 + 80 = 180 and the vertical one at y
    // = 380. The radial points suit a clockwise sweep from the top, which covers 144 degrees: the
    // shown point lies at 45 degrees, the hidden one at 315.
    glm::vec2 shown, hidden;  // canvas points inside the 200 x 200 image at (100, 300)
  };
  for (const Case& c :
       {Case{Image::Fill::Horizontal, {130, 400}, {270, 400}}, Case{Image::Fill::Vertical, {200, 330}, {200, 470}},
        Case{Image::Fill::Radial, {260, 460}, {140, 460}}}) {
    InterfaceScene s;
    Image& img = s.image("Meter", nullptr, {100, 300}, {200, 200}, red);
    img.fillMethod = c.method;
    img.fill = 0.4f;
    const RgbaImage image = s.render();
    EXPECT_TRUE(near(image.at(canvasPixel(c.shown).x, canvasPixel(c.shown).y), red)) << static_cast<int>(c.method);
    EXPECT_TRUE(near(image.at(canvasPixel(c.hidden).x, canvasPixel(c.hidden).y), white)) << static_cast<int>(c.method);
  }
}

TEST(InterfaceRender, MasksClipTheirChildrenAndNestedMasksIntersect) {
  InterfaceScene s;
  Object& outer = s.widget("Outer", nullptr, {100, 300}, {200, 200});
  outer.add<Mask>();
  // Positions count from the parent's lower-left corner, so this mask covers canvas (200, 300) to
  // (400, 400) and shares only x 200 to 300, y 300 to 400 with the outer one.
  Object& inner = s.widget("Inner", &outer, {100, 0}, {200, 100});
  inner.add<Mask>();
  // Reaches from canvas (50, 250) to (450, 650), past both masks on every side. It lies under all
  // four sample points, so where white shows, a mask has cut it.
  s.image("Child", &inner, {-150, -50}, {400, 400}, blue);
  const RgbaImage image = s.render();
  auto at = [&](glm::vec2 canvas) { return image.at(canvasPixel(canvas).x, canvasPixel(canvas).y); };
  EXPECT_TRUE(near(at({250, 350}), blue));   // inside both
  EXPECT_TRUE(near(at({150, 350}), white));  // inside the outer only
  EXPECT_TRUE(near(at({350, 350}), white));  // inside the inner only
  EXPECT_TRUE(near(at({250, 450}), white));  // above the inner
}

TEST(InterfaceRender, ButtonStatesChangeTheLookOfTheirImage) {
  InterfaceScene s;
  const glm::vec4 green{0.2f, 0.8f, 0.4f, 1.0f};
  s.image("Normal", nullptr, {50, 500}, {150, 100}, green).object().add<Button>();
  s.image("Off", nullptr, {250, 500}, {150, 100}, green).object().add<Button>().interactable = false;
  // The press is never followed by a release, so the button is still held down when the frame is
  // drawn.
  s.image("Down", nullptr, {50, 300}, {150, 100}, green).object().add<Button>().onPointerDown(PointerEvent{});
  // Painted sprites carry their own colours, so greying must reach them too.
  Image& sprite = s.image("OffSprite", nullptr, {250, 300}, {150, 100}, white);
  sprite.sprite = "ItemAvialableSprite";
  sprite.object().add<Button>().interactable = false;
  Image& live = s.image("LiveSprite", nullptr, {250, 150}, {150, 100}, white);
  live.sprite = "ItemAvialableSprite";
  live.object().add<Button>();
  const RgbaImage image = s.render();
  auto at = [&](glm::vec2 canvas) { return image.at(canvasPixel(canvas).x, canvasPixel(canvas).y); };
  // Each check compares two places in the same frame: the disabled button loses at least half its
  // saturation, while the pressed one gets darker but must stay clearly coloured, so the two
  // states cannot be mixed up.
  EXPECT_LT(saturation(at({325, 550})), 0.5f * saturation(at({125, 550})));
  EXPECT_LT(luminance(at({125, 350})), 0.9f * luminance(at({125, 550})));
  EXPECT_GT(saturation(at({125, 350})), 0.3f);
  // Both samples lie 75 units in and 40 units up from their own image's corner, so they hit the
  // same spot of the same picture and only the button state can make them differ.
  EXPECT_LT(saturation(at({325, 340})), 0.5f * saturation(at({325, 190})));
}

TEST(InterfaceRender, InactiveObjectsAndDisabledImagesAreNotDrawn) {
  InterfaceScene s;
  Object& hidden = s.widget("Hidden", nullptr, {0, 0}, {450, 800});
  s.image("UnderHidden", &hidden, {50, 500}, {150, 100}, red);
  // Only the parent is switched off; the child's own flag is untouched, so this checks that
  // inactivity reaches down the tree. The blue image below covers the other case, an active object
  // whose image component is disabled.
  hidden.setActive(false);
  s.image("Disabled", nullptr, {250, 500}, {150, 100}, blue).enabled = false;
  const RgbaImage image = s.render();
  EXPECT_TRUE(near(image.at(150, 660), white));
  EXPECT_TRUE(near(image.at(390, 660), white));
}

TEST(InterfaceRender, NamedSpritesDrawSomethingAndUnknownNamesDrawAsPanels) {
  const std::vector<std::string> names{"panel",
                                       "dot",
                                       "bar",
                                       "tab",
                                       "coin",
                                       "gem",
                                       "lock",
                                       "speed",
                                       "clock",
                                       "video",
                                       "plus",
                                       "minus",
                                       "MultiplierSprites[0]",
                                       "MultiplierSprites[1]",
                                       "MultiplierSprites[2]",
                                       "MultiplierSprites[3]",
                                       "ItemAvialableSprite",
                                       "ItemNotAvialableSprite",
                                       "ItemLockedSprite",
                                       "ItemMaxSprite",
                                       "UpgradeAvialableSprite",
                                       "UpgradeNotAvialableSprite",
                                       "UpgradeVideoSprite",
                                       "car0",
                                       "car7",
                                       "car21",
                                       "no such sprite"};
  InterfaceScene s;
  // Covers the white backdrop with black, so any lit pixel in a cell comes from its sprite.
  s.image("Dark", nullptr, {0, 0}, {450, 800}, {0.0f, 0.0f, 0.0f, 1.0f});
  for (size_t i = 0; i < names.size(); ++i) {
    // Five columns of 80-unit cells, 88 apart across and 100 apart upward. The 27th name, at index
    // 26, lands in column 1 of row 5, at (98, 510). Cells never touch, so one sprite cannot light
    // another's; the counting loop must use the same formula.
    const glm::vec2 at(10.0f + (i % 5) * 88.0f, 10.0f + (i / 5) * 100.0f);
    s.image(names[i], nullptr, at, {80, 80}, white).sprite = names[i];
  }
  const RgbaImage image = s.render();
  for (size_t i = 0; i < names.size(); ++i) {
    const glm::vec2 at(10.0f + (i % 5) * 88.0f, 10.0f + (i / 5) * 100.0f);
    // A cell is about 96 x 96 pixels, 9216 in all, so the required 400 is roughly 4 % of it:
    // enough to prove something was drawn without saying what.
    const int lit = countPixels(image, canvasPixel(at), canvasPixel(at + 80.0f),
                                [](glm::u8vec4 p) { return p.r + p.g + p.b > 90; });
    EXPECT_GT(lit, 400) << names[i];
  }
  // The loop above has already required this name to light its cell, so an unpainted name must
  // still be drawn as something visible.
  EXPECT_FALSE(ridecityArtwork().isPainted("no such sprite"));
  EXPECT_FALSE(ridecityArtwork().isPainted("car22"));
}

TEST(InterfaceRender, CarPicturesDifferByNumber) {
  InterfaceScene s;
  for (int i = 0; i < 3; ++i)
    s.image("Car", nullptr, {20.0f + 140.0f * i, 400}, {130, 65}, white).sprite =
        "car" + std::to_string(i * 9);  // a compact, a van, a sports car
  const RgbaImage image = s.render();
  auto picture = [&](int i) {
    std::vector<uint8_t> bytes;
    // The crops are 130 x 65 units, or 156 x 78 pixels, and each starts on a whole pixel (24, 192
    // and 360 across). A difference therefore comes from the picture and not from a shifted
    // sampling grid. The red channel alone is enough, since one unequal byte proves the point.
    const glm::ivec2 lo = canvasPixel({20.0f + 140.0f * i, 400});
    for (int y = 0; y < 78; ++y)
      for (int x = 0; x < 156; ++x) bytes.push_back(image.at(lo.x + x, lo.y + y).r);
    return bytes;
  };
  EXPECT_NE(picture(0), picture(1));
  EXPECT_NE(picture(1), picture(2));
}

TEST(InterfaceRender, PngIsWrittenTopRowFirst) {
  InterfaceScene s;
  s.image("Top", nullptr, {0, 400}, {450, 400}, red);
  s.image("Bottom", nullptr, {0, 0}, {450, 400}, blue);
  const RgbaImage frame = s.render();
  const std::string file = (std::filesystem::temp_directory_path() / "ridecity_render_test.png").string();
  // An empty string means success; otherwise the returned text shows up in the failure message.
  ASSERT_EQ(writePng(frame, file), "");
  int w = 0, h = 0, n = 0;
  // The final 4 makes the decoder deliver four bytes per pixel whatever the file holds, which the
  // offsets below rely on; n receives the file's own channel count. The buffer belongs to the
  // caller until stbi_image_free.
  unsigned char* png = stbi_load(file.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_TRUE(near(glm::u8vec4(png[0], png[1], png[2], png[3]), red));
  // Offset of the first pixel in the file's last row: 959 * 540 * 4 = 2071440. Rendered frames
  // count rows from the bottom, so a file written without flipping would have blue at offset 0 and
  // red here.
  const size_t last = (size_t(h - 1) * w) * 4;
  EXPECT_TRUE(near(glm::u8vec4(png[last], png[last + 1], png[last + 2], 255), blue));
  stbi_image_free(png);
  std::remove(file.c_str());
}

// Each problem's text names what it is about, once.
void expectNamed(const std::vector<std::string>& problems, const std::vector<std::string>& fragments) {
  // The count catches an extra problem that no fragment matches, and the loop catches one that is
  // absent or reported twice. Fragments are only parts of the messages, so measured values can be
  // left out of them.
  EXPECT_EQ(problems.size(), fragments.size()) << ::testing::PrintToString(problems);
  for (const std::string& fragment : fragments)
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.find(fragment) != std::string::npos; }),
              1)
        << fragment << " in " << ::testing::PrintToString(problems);
}

// The fit rules the desktop's tests and the page share: a text wider than its box, two texts on each other, a
// text under a button it is not part of and a button half off the screen are each named; a text under an
// opaque card is not drawn, so not measured; the same scene laid out with room passes.
TEST(InterfaceFit, OverflowingOverlappingCoveredAndOffScreenPartsAreNamed) {
  InterfaceScene crowded;
  crowded.label("A text far too long for its box", {50, 600}, {60, 40}, Label::Align::Center, 30.0f);
  crowded.label("Here", {50, 300}, {200, 40}, Label::Align::Left, 30.0f);
  // Shifted by 10 units on the same line as the label before it. The expected list has one entry
  // for the pair, so an overlap must be reported once and not from both sides.
  crowded.label("There", {60, 300}, {200, 40}, Label::Align::Left, 30.0f);
  crowded.label("Beneath", {50, 200}, {200, 40}, Label::Align::Left, 30.0f);
  // Has no image, so nothing of it is drawn; its rectangle, 40 to 140 across, is enough to cover
  // the start of the left-aligned text.
  crowded.widget("Over", nullptr, {40, 190}, {100, 60}).add<Button>();
  // Spans 400 to 500 on a canvas 450 wide, so half of it lies beyond the right edge.
  crowded.widget("Half", nullptr, {400, 100}, {100, 60}).add<Button>();
  crowded.label("Hidden", {50, 700}, {60, 40}, Label::Align::Center, 30.0f);
  // Must be added after the label it hides, since later objects are drawn on top.
  crowded.image("Card", nullptr, {0, 680}, {450, 80}, blue);
  crowded.render();
  expectNamed(InterfaceFit(crowded.scene, offscreen().renderer().font()).fitProblems(),
              {"\"A text far too long for its box\" in Label under Canvas overflows", "\"There\" in Label",
               "\"Beneath\" in Label under Canvas runs under the button Over", "the button Half"});

  InterfaceScene roomy;
  roomy.label("A text far too long for its box", {10, 600}, {430, 40}, Label::Align::Center, 24.0f);
  roomy.label("Here", {50, 300}, {100, 40}, Label::Align::Left, 30.0f);
  roomy.label("There", {250, 300}, {150, 40}, Label::Align::Left, 30.0f);
  roomy.widget("Whole", nullptr, {300, 100}, {100, 60}).add<Button>();
  roomy.render();
  EXPECT_EQ(InterfaceFit(roomy.scene, offscreen().renderer().font()).fitProblems(), std::vector<std::string>());
}

// The reading rules: below 14 pixels of a 540-wide window a text is too small; under 24 such pixels it needs a
// contrast of 4.5:1 with the frame drawn without it, from there 3:1; a text with a solid rim reads on its rim.
// The frame behind is drawn without any text.
TEST(InterfaceFit, SmallAndFaintTextsAreNamed) {
  const glm::vec4 black{0.0f, 0.0f, 0.0f, 1.0f}, mid{0.5f, 0.5f, 0.5f, 1.0f}, pale{0.7f, 0.7f, 0.7f, 1.0f};
  struct Case {
    const char* text;
    float fontSize;  // canvas units: 1.2 pixels each in this window
    // Left as {} the rim has zero alpha and counts as no rim. Were it taken for a black one, the
    // faint texts would be judged against it and not be named.
    glm::vec4 color, rim;
  };
  const Case cases[] = {
      {"Small", 11.0f, black, {}},       // 13.2 px
      {"Enough", 12.0f, black, {}},      // 14.4 px
      {"Faint", 16.0f, mid, {}},         // 4:1 at 19 px
      {"Large faint", 22.0f, mid, {}},   // 4:1 at 26 px
      {"Pale", 22.0f, pale, {}},         // 2.2:1
      {"Rimmed", 16.0f, white, black},   // white on white, but on its rim
  };
  InterfaceScene s;
  float y = 700.0f;
  for (const Case& c : cases) {
    Label& l = s.label(c.text, {20, y}, {410, 60}, Label::Align::Left, c.fontSize);
    l.color = c.color;
    l.outline = c.rim;
    // Rows are 60 high and step down by 80, from 700 to 300, which keeps every text clear of the
    // next and of the rich label at 60.
    y -= 80.0f;
  }
  // A label with links is read piece by piece: its pale link is named, its black words are not.
  auto& rich = s.widget("Rich", nullptr, {20, 60}, {410, 60}).add<RichLabel>();
  rich.text = "Read the <link=\"terms\">terms</link> first";
  rich.fontSize = 16.0f;
  rich.linkColor = pale;
  s.render();
  // Renders again through the callback while the texts are left out. Contrast has to be measured
  // against this frame, because in the ordinary one a text's own ink would be part of its
  // background.
  const RgbaImage behind = InterfaceFit::drawnWithoutText(s.scene, [&] { return s.render(); });
  // The black texts and the black rim would leave dark pixels, so a count of zero shows that they
  // were all left out.
  EXPECT_EQ(countPixels(behind, {0, 0}, behind.size, dark), 0) << "the frame behind has no text";
  // Four problems are expected from seven texts; "Enough", "Large faint" and "Rimmed" pass, and
  // the count in expectNamed fails if one of them is reported too.
  expectNamed(InterfaceFit(s.scene, offscreen().renderer().font()).readingProblems(behind),
              {"\"Small\" in Label under Canvas is 13.2 px high", "\"Faint\" in Label under Canvas has a contrast of",
               "\"Pale\" in Label under Canvas has a contrast of", "\"terms\" in Rich under Canvas has a contrast of"});
}

}  // namespace
}  // namespace rc::test
