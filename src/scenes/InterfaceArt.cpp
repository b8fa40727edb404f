/*
 * Paints the interface's sprites by code and registers them by name. A painter fills shapes given
 * as signed distances, negative inside and positive outside, and later fills cover earlier ones,
 * so the order of the calls is the order of the layers. Sizes are fractions of the bitmap, which
 * lets one painter serve many resolutions. addInterfaceArt is the entry point: it registers the
 * confetti, then the table of painters, then the plain shapes.
 */
#include "scenes/InterfaceArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Bitmap.h"

namespace {

using rc::Bitmap;
namespace sdf = rc::sdf;

// The one palette of the interface.
namespace palette {
// Components are red, green, blue and alpha, from 0 to 1.
const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 green{0.30f, 0.78f, 0.47f, 1.0f};
const glm::vec4 grey{0.69f, 0.72f, 0.76f, 1.0f};
const glm::vec4 navy{0.22f, 0.26f, 0.35f, 1.0f};
const glm::vec4 gold{1.0f, 0.76f, 0.20f, 1.0f};
const glm::vec4 darkGold{0.86f, 0.56f, 0.08f, 1.0f};
const glm::vec4 purple{0.56f, 0.38f, 0.90f, 1.0f};
const glm::vec4 orange{1.0f, 0.55f, 0.20f, 1.0f};
// Deep enough for white text on it to read.
const glm::vec4 burntOrange{0.75f, 0.28f, 0.04f, 1.0f};
const glm::vec4 teal{0.16f, 0.66f, 0.78f, 1.0f};
const glm::vec4 ink{0.16f, 0.20f, 0.27f, 1.0f};
const glm::vec4 gem{0.33f, 0.80f, 0.97f, 1.0f};
const glm::vec4 gemLight{0.70f, 0.94f, 1.0f, 1.0f};
}  // namespace palette

// Scales the colour and leaves alpha alone: a factor below 1 darkens, one above 1 brightens.
// Nothing is clamped here, so 1.12 takes a blue of 0.97 to about 1.09.
glm::vec4 shade(glm::vec4 c, float f) { return glm::vec4(glm::vec3(c) * f, c.a); }

// The square of side s centred in the picture, where icons are drawn.
struct IconBox {
  // The box's upper-left corner in pixels; y grows downwards.
  glm::vec2 origin;
  float s;
  // Turns fractions of the box into pixels: (0, 0) is its upper-left corner, (1, 1) its
  // lower-right one.
  glm::vec2 at(float x, float y) const { return origin + glm::vec2(x, y) * s; }
};

// The shorter side decides the size. A bitmap of 200 by 100 gives a square of 100 with its origin
// at (50, 0); with a scale of 0.8 the square is 80 and starts at (60, 10).
IconBox iconBox(const Bitmap& b, float scale = 1.0f) {
  const float s = std::min(b.width(), b.height()) * scale;
  return {glm::vec2((b.width() - s) * 0.5f, (b.height() - s) * 0.5f), s};
}

void button(Bitmap& b, glm::vec4 face) {
  const glm::vec2 size(b.width(), b.height());
  const float r = std::min(size.x, size.y) * 0.24f;
  // At least 2 pixels, so the lip stays visible on small bitmaps, where 8 percent of the height
  // would be less.
  const float lip = std::max(2.0f, size.y * 0.08f);
  // The half pixel taken off keeps the outline inside the bitmap, so its edge is not cut.
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, size * 0.5f, size * 0.5f - 0.5f, r); }, shade(face, 0.78f));
  const glm::vec2 faceHalf(size.x * 0.5f - 0.5f, (size.y - lip) * 0.5f - 0.5f);
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, glm::vec2(size.x * 0.5f, faceHalf.y + 0.5f), faceHalf, r); },
         face);
  // The corner radius passed below equals the half height, which makes the shine a strip with
  // fully round ends.
  const glm::vec2 shineHalf(faceHalf.x - r * 0.5f, faceHalf.y * 0.28f);
  b.fill(
      [&](glm::vec2 p) { return sdf::roundRect(p, glm::vec2(size.x * 0.5f, size.y * 0.2f), shineHalf, shineHalf.y); },
      glm::vec4(1.0f, 1.0f, 1.0f, 0.16f));
}

// The shackle is painted first, as half a ring with two straight legs. The body then covers the
// ends of the legs, and the keyhole goes on top.
void lockIcon(Bitmap& b, const IconBox& box, glm::vec4 body) {
  const float s = box.s;
  b.fill(
      [&](glm::vec2 p) {
        // The absolute distance to a circle, less a width, makes a ring of twice that width. Here
        // it runs from 0.135 to 0.245 of the box around the centre.
        const float ring = std::abs(sdf::circle(p, box.at(0.5f, 0.42f), s * 0.19f)) - s * 0.055f;
        // A huge distance counts as far outside, which erases the lower half of the ring and
        // leaves an arch.
        return p.y > box.at(0, 0.45f).y ? 1e9f : ring;
      },
      shade(body, 0.8f));
  // The legs stand at 0.31 and 0.69, which is 0.5 minus and plus the ring's radius of 0.19, so
  // they carry on its line. They end at 0.5, below the body's top edge at 0.46, so no gap shows.
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.31f, 0.42f), box.at(0.31f, 0.5f), s * 0.055f); },
         shade(body, 0.8f));
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.69f, 0.42f), box.at(0.69f, 0.5f), s * 0.055f); },
         shade(body, 0.8f));
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, box.at(0.5f, 0.66f), glm::vec2(0.27f, 0.2f) * s, s * 0.06f); },
         body);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.5f, 0.62f), box.at(0.5f, 0.7f), s * 0.04f); },
         shade(body, 0.55f));
}

// The camera's body reaches x 0.68 and the lens starts at 0.66; the small overlap joins the two
// shapes.
void videoIcon(Bitmap& b, const IconBox& box, glm::vec4 color) {
  const float s = box.s;
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, box.at(0.4f, 0.5f), glm::vec2(0.28f, 0.2f) * s, s * 0.06f); },
         color);
  // Built before the fill, because the lambda is called again for many points and should not
  // create the list there.
  const std::vector<glm::vec2> lens{box.at(0.66f, 0.5f), box.at(0.92f, 0.32f), box.at(0.92f, 0.68f)};
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, lens); }, color);
}

// A triangle pointing right inside a ring: the sign of a video to watch.
void playIcon(Bitmap& b) {
  const IconBox box = iconBox(b);
  const glm::vec2 c = box.at(0.5f, 0.5f);
  b.fill([&](glm::vec2 p) { return std::abs(sdf::circle(p, c, box.s * 0.42f)) - box.s * 0.05f; }, palette::white);
  // The corners average x 0.507, so the triangle looks centred in the ring although its box, 0.4
  // to 0.72, lies to the right.
  const std::vector<glm::vec2> arrow{box.at(0.4f, 0.3f), box.at(0.72f, 0.5f), box.at(0.4f, 0.7f)};
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, arrow); }, palette::white);
}

// A round button with a cross.
void closeIcon(Bitmap& b) {
  const IconBox box = iconBox(b);
  const float t = box.s * 0.07f;
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.5f), box.s * 0.48f); }, palette::navy);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.32f, 0.32f), box.at(0.68f, 0.68f), t); }, palette::white);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.68f, 0.32f), box.at(0.32f, 0.68f), t); }, palette::white);
}

// The horizontal bar alone is a minus; the vertical one makes it a plus. Both are white so that
// the image's colour can tint them, as the zoom buttons do with their dark ink.
void signIcon(Bitmap& b, bool vertical) {
  const IconBox box = iconBox(b);
  const float t = box.s * 0.11f;
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.16f, 0.5f), box.at(0.84f, 0.5f), t); }, palette::white);
  if (vertical)
    b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.5f, 0.16f), box.at(0.5f, 0.84f), t); }, palette::white);
}

void coin(Bitmap& b, rc::TextPainter& font) {
  const IconBox box = iconBox(b);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.5f), box.s * 0.48f); }, palette::darkGold);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.47f), box.s * 0.42f); }, palette::gold);
  font.paintLine(b, "$", true, static_cast<int>(box.s * 0.55f), box.at(0.5f, 0.47f), palette::darkGold);
}

// The stone is the full outline. The crown repeats its upper corners and ends at y 0.4, where the
// facet begins, so the lighter parts stay within the outline.
void gem(Bitmap& b) {
  const IconBox box = iconBox(b);
  const std::vector<glm::vec2> stone{box.at(0.27f, 0.16f), box.at(0.73f, 0.16f), box.at(0.96f, 0.4f),
                                     box.at(0.5f, 0.9f), box.at(0.04f, 0.4f)};
  const std::vector<glm::vec2> crown{box.at(0.27f, 0.16f), box.at(0.73f, 0.16f), box.at(0.96f, 0.4f),
                                     box.at(0.04f, 0.4f)};
  const std::vector<glm::vec2> facet{box.at(0.3f, 0.4f), box.at(0.7f, 0.4f), box.at(0.5f, 0.9f)};
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, stone); }, palette::gem);
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, crown); }, palette::gemLight);
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, facet); }, shade(palette::gem, 1.12f));
}

// A white pointing hand with a dark outline; the fingertip is at the upper-left corner.
void finger(Bitmap& b) {
  const IconBox box = iconBox(b);
  const float s = box.s;
  // The smaller of two distances is the union of the shapes. The grow amount widens finger and
  // palm alike, so one function draws both the outline and the hand.
  auto hand = [&](glm::vec2 p, float grow) {
    const float tip = sdf::segment(p, box.at(0.6f, 0.6f), box.at(0.2f, 0.18f), s * 0.085f + grow);
    const float palm = sdf::roundRect(p, box.at(0.7f, 0.72f), glm::vec2(s * 0.19f + grow), s * 0.1f + grow);
    return std::min(tip, palm);
  };
  // The enlarged dark hand has to come first; the white one then leaves a rim of 0.04 of the box
  // showing.
  b.fill([&](glm::vec2 p) { return hand(p, s * 0.04f); }, palette::ink);
  b.fill([&](glm::vec2 p) { return hand(p, 0.0f); }, palette::white);
}

// An arch with a needle; the hub is painted last to hide the needle's lower end.
void speedGauge(Bitmap& b) {
  const IconBox box = iconBox(b);
  const glm::vec2 c = box.at(0.5f, 0.62f);
  b.fill(
      [&](glm::vec2 p) {
        const float ring = std::abs(sdf::circle(p, c, box.s * 0.38f)) - box.s * 0.07f;
        // The ring is kept down to slightly below the centre, so the dial is a little more than a
        // half circle.
        return p.y > c.y + box.s * 0.05f ? 1e9f : ring;
      },
      palette::teal);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, c, box.at(0.74f, 0.36f), box.s * 0.045f); }, palette::orange);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, c, box.s * 0.08f); }, palette::ink);
}

void clockIcon(Bitmap& b) {
  const IconBox box = iconBox(b);
  const glm::vec2 c = box.at(0.5f, 0.5f);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, c, box.s * 0.46f); }, palette::ink);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, c, box.s * 0.37f); }, palette::white);
  // The hand pointing straight up is 0.26 long; the other, about 0.21, points a little past three
  // o'clock.
  b.fill([&](glm::vec2 p) { return sdf::segment(p, c, box.at(0.5f, 0.24f), box.s * 0.04f); }, palette::ink);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, c, box.at(0.7f, 0.56f), box.s * 0.04f); }, palette::ink);
}

// A cog wheel with eight teeth around a hole: the sign of the settings.
void gearIcon(Bitmap& b) {
  const IconBox box = iconBox(b);
  const glm::vec2 c = box.at(0.5f, 0.5f);
  const float s = box.s;
  b.fill(
      [&](glm::vec2 p) {
        // The wheel starts as a disc, and the teeth are joined to it in the loop by taking the
        // smaller distance.
        float wheel = sdf::circle(p, c, s * 0.3f);
        for (int i = 0; i < 8; ++i) {
          // A quarter of pi, 45 degrees, so eight steps go once round the wheel.
          const float a = static_cast<float>(i) * 0.7853982f;
          const glm::vec2 dir(std::cos(a), std::sin(a));
          // A tooth begins on the disc's edge and ends at 0.4 with a round cap of 0.075. It
          // reaches 0.475, just inside the box's limit of 0.5.
          wheel = std::min(wheel, sdf::segment(p, c + dir * (s * 0.3f), c + dir * (s * 0.4f), s * 0.075f));
        }
        // Taking the larger of the wheel and the negated hole cuts the hole out. This has to
        // follow the loop, when the wheel is complete.
        return std::max(wheel, -sdf::circle(p, c, s * 0.13f));
      },
      palette::white);
}

void tab(Bitmap& b) {
  const glm::vec2 size(b.width(), b.height());
  const float r = std::min(size.x, size.y) * 0.3f;
  // Only the top corners round: the shape runs on past the bottom edge.
  b.fill(
      [&](glm::vec2 p) {
        // Centre and half height both grow by r, so the top edge stays at 0 and the bottom moves
        // down by 2r. At 100 by 60, r is 18 and the shape ends at y 96; its lower corners begin to
        // bend at 78, outside the bitmap.
        return sdf::roundRect(p, glm::vec2(size.x * 0.5f, size.y * 0.5f + r),
                              glm::vec2(size.x * 0.5f - 0.5f, size.y * 0.5f + r), r);
      },
      palette::white);
}

void multiplierBadge(Bitmap& b, rc::TextPainter& font, const std::string& label) {
  const IconBox box = iconBox(b);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.5f), box.s * 0.48f); }, palette::white);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.5f), box.s * 0.42f); }, palette::burntOrange);
  // Longer labels get smaller type to fit the same disc. In a box of 100 pixels "x1" is 44 high,
  // "x10" and "x50" are 36 and "x100" is 30.
  const float size = label.size() > 3 ? 0.3f : label.size() > 2 ? 0.36f : 0.44f;
  font.paintLine(b, label, true, static_cast<int>(box.s * size), box.at(0.5f, 0.5f), palette::white);
}

// Each sprite name of the interface with its painter.
const std::vector<std::pair<const char*, rc::SpritePainter>>& painters() {
  // The names are the keys by which scene code asks for a sprite, so both sides must change
  // together. The painters share one signature, and those without text ignore the second argument.
  static const std::vector<std::pair<const char*, rc::SpritePainter>> table{
      {"tab", [](Bitmap& b, rc::TextPainter&) { tab(b); }},
      {"coin", [](Bitmap& b, rc::TextPainter& f) { coin(b, f); }},
      {"gem", [](Bitmap& b, rc::TextPainter&) { gem(b); }},
      {"lock", [](Bitmap& b, rc::TextPainter&) { lockIcon(b, iconBox(b), palette::white); }},
      {"speed", [](Bitmap& b, rc::TextPainter&) { speedGauge(b); }},
      {"clock", [](Bitmap& b, rc::TextPainter&) { clockIcon(b); }},
      {"gear", [](Bitmap& b, rc::TextPainter&) { gearIcon(b); }},
      {"video", [](Bitmap& b, rc::TextPainter&) { videoIcon(b, iconBox(b), palette::white); }},
      {"play", [](Bitmap& b, rc::TextPainter&) { playIcon(b); }},
      {"close", [](Bitmap& b, rc::TextPainter&) { closeIcon(b); }},
      // A white raised button, tinted by the image's colour.
      {"button", [](Bitmap& b, rc::TextPainter&) { button(b, palette::white); }},
      {"plus", [](Bitmap& b, rc::TextPainter&) { signIcon(b, true); }},
      {"finger", [](Bitmap& b, rc::TextPainter&) { finger(b); }},
      {"minus", [](Bitmap& b, rc::TextPainter&) { signIcon(b, false); }},
      {"MultiplierSprites[0]", [](Bitmap& b, rc::TextPainter& f) { multiplierBadge(b, f, "x1"); }},
      {"MultiplierSprites[1]", [](Bitmap& b, rc::TextPainter& f) { multiplierBadge(b, f, "x10"); }},
      {"MultiplierSprites[2]", [](Bitmap& b, rc::TextPainter& f) { multiplierBadge(b, f, "x50"); }},
      {"MultiplierSprites[3]", [](Bitmap& b, rc::TextPainter& f) { multiplierBadge(b, f, "x100"); }},
      {"ItemAvialableSprite", [](Bitmap& b, rc::TextPainter&) { button(b, palette::green); }},
      {"ItemNotAvialableSprite", [](Bitmap& b, rc::TextPainter&) { button(b, palette::grey); }},
      {"ItemLockedSprite",
       [](Bitmap& b, rc::TextPainter&) {
         button(b, palette::navy);
         // The lock uses 0.8 of the box so that it stays clear of the button's edges.
         lockIcon(b, iconBox(b, 0.8f), palette::grey);
       }},
      {"ItemMaxSprite",
       [](Bitmap& b, rc::TextPainter& f) {
         button(b, palette::gold);
         // Limited by height and by width, so the word also fits a narrow button. At 300 by 64 the
         // height decides: 26.88, cut to 26.
         const float size = std::min(b.height() * 0.42f, b.width() * 0.26f);
         // Dark ink: white would not read on the gold.
         f.paintLine(b, "MAX", true, static_cast<int>(size), {b.width() * 0.5f, b.height() * 0.46f}, palette::ink);
       }},
      {"UpgradeAvialableSprite", [](Bitmap& b, rc::TextPainter&) { button(b, palette::green); }},
      {"UpgradeNotAvialableSprite", [](Bitmap& b, rc::TextPainter&) { button(b, palette::grey); }},
      {"UpgradeVideoSprite",
       [](Bitmap& b, rc::TextPainter&) {
         button(b, palette::purple);
         IconBox box = iconBox(b, 0.8f);
         // Half of the lip's share of the height, so the icon is centred on the face and not on
         // the whole button: at a height of 64 that is 2.56, half of the 5.12 lip.
         box.origin.y -= b.height() * 0.04f;
         videoIcon(b, box, palette::white);
       }},
  };
  return table;
}

}  // namespace

namespace {

// The fireworks' confetti: a small card of one bright colour each, with a lighter face.
void confetti(Bitmap& b, glm::vec4 colour) {
  // The card covers 84 percent of the width and 52 percent of the height. The lighter face is
  // shifted up by 0.3 of the card's half height and mixed 35 percent towards white, which turns
  // the orange's green part from 0.55 into about 0.71.
  const glm::vec2 size(b.width(), b.height());
  const glm::vec2 half(size.x * 0.42f, size.y * 0.26f);
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, size * 0.5f, half, size.y * 0.06f); }, colour);
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, size * 0.5f - glm::vec2(0.0f, half.y * 0.3f), half * glm::vec2(0.9f, 0.45f),
                                                  size.y * 0.04f); },
         glm::mix(colour, palette::white, 0.35f));
}

}  // namespace

// The order matters: a name takes the tint at the same position in confettiTints.
const std::vector<std::string>& confettiSprites() {
  static const std::vector<std::string> names{"confetti0", "confetti1", "confetti2", "confetti3", "confetti4"};
  return names;
}

namespace {

// Needs an entry for each confetti name. The values are copied from the palette while the program
// starts, which works because the palette is defined earlier in the same file.
const glm::vec4 confettiTints[] = {palette::orange, palette::gem, palette::green, palette::purple, palette::gold};

}  // namespace

void addInterfaceArt(rc::Artwork& art) {
  for (size_t i = 0; i < confettiSprites().size(); ++i) {
    // Copied into the painter, which runs after this loop has ended.
    const glm::vec4 tint = confettiTints[i];
    art.addPainter(confettiSprites()[i], [tint](Bitmap& b, rc::TextPainter&) { confetti(b, tint); });
  }
  for (const auto& [name, painter] : painters()) art.addPainter(name, painter);
  art.addShape("dot", {0.5f, true});
  art.addShape("bar", {0.5f, false});
  // The HUD's cards and meter keep a navy rim, so they read on the white fog as on the asphalt.
  const glm::vec4 rim{0.0f, 0.2f, 0.3f, 0.9f};
  art.addShape("hud", {0.22f, false, 14.0f, 2.0f, rim});
  art.addShape("hudBar", {0.5f, false, 1e9f, 2.0f, rim});
}
