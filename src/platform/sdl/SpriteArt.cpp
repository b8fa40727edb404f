/*
 * Draws the interface's icons, buttons and cars in code, by filling signed-distance shapes into a
 * Bitmap, later fills covering earlier ones. paintSprite() sends a car name to carPicture() and
 * looks other names up in the painter table; isPaintedSprite() makes the same two tests, so the
 * two agree on which names exist. Icons are laid out in fractions of a centred square, which lets
 * one drawing suit any picture size. Painters with lettering go through Font::paintLine(), which
 * draws nothing until the font is loaded.
 */
#include "platform/sdl/SpriteArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "platform/sdl/Bitmap.h"
#include "platform/sdl/Font.h"

namespace rc {

namespace {

// The one palette of the interface.
namespace palette {
const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 green{0.30f, 0.78f, 0.47f, 1.0f};
const glm::vec4 grey{0.69f, 0.72f, 0.76f, 1.0f};
const glm::vec4 navy{0.22f, 0.26f, 0.35f, 1.0f};
const glm::vec4 gold{1.0f, 0.76f, 0.20f, 1.0f};
const glm::vec4 darkGold{0.86f, 0.56f, 0.08f, 1.0f};
const glm::vec4 purple{0.56f, 0.38f, 0.90f, 1.0f};
const glm::vec4 orange{1.0f, 0.55f, 0.20f, 1.0f};
const glm::vec4 teal{0.16f, 0.66f, 0.78f, 1.0f};
const glm::vec4 ink{0.16f, 0.20f, 0.27f, 1.0f};
const glm::vec4 glass{0.72f, 0.88f, 0.97f, 1.0f};
const glm::vec4 gem{0.33f, 0.80f, 0.97f, 1.0f};
const glm::vec4 gemLight{0.70f, 0.94f, 1.0f, 1.0f};
}  // namespace palette

// Scales the colour but keeps alpha, so a shaded part is as opaque as its base. Factors below 1
// darken, above 1 lighten.
glm::vec4 shade(glm::vec4 c, float f) { return glm::vec4(glm::vec3(c) * f, c.a); }

// The square of side s centred in the picture, where icons are drawn.
struct IconBox {
  glm::vec2 origin;
  float s;
  // Maps fractions to pixels, with (0, 0) the top-left of the square and (1, 1) its bottom-right.
  glm::vec2 at(float x, float y) const { return origin + glm::vec2(x, y) * s; }
};

// The shorter side sets the square: a 100 by 60 picture at scale 0.8 gives s = 48 and origin (26,
// 6).
IconBox iconBox(const Bitmap& b, float scale = 1.0f) {
  const float s = std::min(b.width(), b.height()) * scale;
  return {glm::vec2((b.width() - s) * 0.5f, (b.height() - s) * 0.5f), s};
}

void button(Bitmap& b, glm::vec4 face) {
  const glm::vec2 size(b.width(), b.height());
  const float r = std::min(size.x, size.y) * 0.24f;
  // The strip of darker base left visible under the face. A 100 by 50 button gets 4 pixels: the
  // base ends at y 49.5 and the face at 45.5.
  const float lip = std::max(2.0f, size.y * 0.08f);
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, size * 0.5f, size * 0.5f - 0.5f, r); }, shade(face, 0.78f));
  const glm::vec2 faceHalf(size.x * 0.5f - 0.5f, (size.y - lip) * 0.5f - 0.5f);
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, glm::vec2(size.x * 0.5f, faceHalf.y + 0.5f), faceHalf, r); },
         face);
  // The corner radius equals the half height, so the highlight is a pill with fully round ends.
  const glm::vec2 shineHalf(faceHalf.x - r * 0.5f, faceHalf.y * 0.28f);
  b.fill(
      [&](glm::vec2 p) { return sdf::roundRect(p, glm::vec2(size.x * 0.5f, size.y * 0.2f), shineHalf, shineHalf.y); },
      glm::vec4(1.0f, 1.0f, 1.0f, 0.16f));
}

void lockIcon(Bitmap& b, const IconBox& box, glm::vec4 body) {
  const float s = box.s;
  b.fill(
      [&](glm::vec2 p) {
        // The absolute distance to a circle, less half the thickness, turns a disc into a ring.
        const float ring = std::abs(sdf::circle(p, box.at(0.5f, 0.42f), s * 0.19f)) - s * 0.055f;
        // A huge distance counts as outside, which cuts the ring off below 0.45 and leaves the
        // upper arc of the shackle.
        return p.y > box.at(0, 0.45f).y ? 1e9f : ring;
      },
      shade(body, 0.8f));
  // The legs stand at 0.5 minus and plus 0.19, the ring's radius, so they continue the arc. They
  // end at 0.5, below the body's top edge at 0.46, and the body drawn next hides their ends.
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.31f, 0.42f), box.at(0.31f, 0.5f), s * 0.055f); },
         shade(body, 0.8f));
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.69f, 0.42f), box.at(0.69f, 0.5f), s * 0.055f); },
         shade(body, 0.8f));
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, box.at(0.5f, 0.66f), glm::vec2(0.27f, 0.2f) * s, s * 0.06f); },
         body);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.5f, 0.62f), box.at(0.5f, 0.7f), s * 0.04f); },
         shade(body, 0.55f));
}

void videoIcon(Bitmap& b, const IconBox& box, glm::vec4 color) {
  const float s = box.s;
  b.fill([&](glm::vec2 p) { return sdf::roundRect(p, box.at(0.4f, 0.5f), glm::vec2(0.28f, 0.2f) * s, s * 0.06f); },
         color);
  // The tip at 0.66 lies inside the camera body, whose right edge is at 0.68, so no gap shows
  // between them.
  const std::vector<glm::vec2> lens{box.at(0.66f, 0.5f), box.at(0.92f, 0.32f), box.at(0.92f, 0.68f)};
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, lens); }, color);
}

void signIcon(Bitmap& b, bool vertical) {
  const IconBox box = iconBox(b);
  const float t = box.s * 0.11f;
  b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.16f, 0.5f), box.at(0.84f, 0.5f), t); }, palette::white);
  if (vertical)
    b.fill([&](glm::vec2 p) { return sdf::segment(p, box.at(0.5f, 0.16f), box.at(0.5f, 0.84f), t); }, palette::white);
}

void coin(Bitmap& b, Font& font) {
  const IconBox box = iconBox(b);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.5f), box.s * 0.48f); }, palette::darkGold);
  // The face is smaller and sits 0.03 higher than the dark disc, so the rim is 0.03 wide at the
  // top and 0.09 at the bottom, like a coin with thickness.
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.47f), box.s * 0.42f); }, palette::gold);
  font.paintLine(b, "$", true, static_cast<int>(box.s * 0.55f), box.at(0.5f, 0.47f), palette::darkGold);
}

void gem(Bitmap& b) {
  const IconBox box = iconBox(b);
  const std::vector<glm::vec2> stone{box.at(0.27f, 0.16f), box.at(0.73f, 0.16f), box.at(0.96f, 0.4f),
                                     box.at(0.5f, 0.9f), box.at(0.04f, 0.4f)};
  // The crown reuses the stone's upper four corners, so it covers the part above 0.4 exactly and
  // leaves the point below in the base colour.
  const std::vector<glm::vec2> crown{box.at(0.27f, 0.16f), box.at(0.73f, 0.16f), box.at(0.96f, 0.4f),
                                     box.at(0.04f, 0.4f)};
  const std::vector<glm::vec2> facet{box.at(0.3f, 0.4f), box.at(0.7f, 0.4f), box.at(0.5f, 0.9f)};
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, stone); }, palette::gem);
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, crown); }, palette::gemLight);
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, facet); }, shade(palette::gem, 1.12f));
}

void speedGauge(Bitmap& b) {
  const IconBox box = iconBox(b);
  const glm::vec2 c = box.at(0.5f, 0.62f);
  b.fill(
      [&](glm::vec2 p) {
        const float ring = std::abs(sdf::circle(p, c, box.s * 0.38f)) - box.s * 0.07f;
        // Cuts the ring slightly below its centre, leaving a dial of a little over half a circle.
        return p.y > c.y + box.s * 0.05f ? 1e9f : ring;
      },
      palette::teal);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, c, box.at(0.74f, 0.36f), box.s * 0.045f); }, palette::orange);
  // Drawn last so that the hub covers the start of the needle.
  b.fill([&](glm::vec2 p) { return sdf::circle(p, c, box.s * 0.08f); }, palette::ink);
}

void clockIcon(Bitmap& b) {
  const IconBox box = iconBox(b);
  const glm::vec2 c = box.at(0.5f, 0.5f);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, c, box.s * 0.46f); }, palette::ink);
  // The smaller white disc leaves a dark rim 0.09 wide. The two hands follow, the upright one
  // longer (0.26) than the other (about 0.21).
  b.fill([&](glm::vec2 p) { return sdf::circle(p, c, box.s * 0.37f); }, palette::white);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, c, box.at(0.5f, 0.24f), box.s * 0.04f); }, palette::ink);
  b.fill([&](glm::vec2 p) { return sdf::segment(p, c, box.at(0.7f, 0.56f), box.s * 0.04f); }, palette::ink);
}

void tab(Bitmap& b) {
  const glm::vec2 size(b.width(), b.height());
  const float r = std::min(size.x, size.y) * 0.3f;
  // Only the top corners round: the shape runs on past the bottom edge.
  b.fill(
      [&](glm::vec2 p) {
        // Centre and half height both grow by r, so the top stays at 0 while the bottom moves down
        // by 2r. In a 100 by 40 picture r is 12: the shape ends at 64 and its lower corners start
        // to curve at 52, outside the picture.
        return sdf::roundRect(p, glm::vec2(size.x * 0.5f, size.y * 0.5f + r),
                              glm::vec2(size.x * 0.5f - 0.5f, size.y * 0.5f + r), r);
      },
      palette::white);
}

void multiplierBadge(Bitmap& b, Font& font, const std::string& label) {
  const IconBox box = iconBox(b);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.5f), box.s * 0.48f); }, palette::white);
  b.fill([&](glm::vec2 p) { return sdf::circle(p, box.at(0.5f, 0.5f), box.s * 0.42f); }, palette::orange);
  // Longer labels get smaller type to stay inside the disc: "x1" uses 0.44 of the square, "x10"
  // 0.36 and "x100" 0.3.
  const float size = label.size() > 3 ? 0.3f : label.size() > 2 ? 0.36f : 0.44f;
  font.paintLine(b, label, true, static_cast<int>(box.s * size), box.at(0.5f, 0.5f), palette::white);
}

// A side view of a small car facing right; the body class and colour follow the car's number.
void carPicture(Bitmap& b, int number) {
  // One colour for each number carNumber() accepts, 0 to 21, so the modulo below does not wrap for
  // those.
  static const std::array<glm::vec4, 22> colors{{
      {0.95f, 0.36f, 0.33f, 1}, {0.26f, 0.60f, 0.92f, 1}, {1.0f, 0.76f, 0.22f, 1},  {0.33f, 0.78f, 0.50f, 1},
      {0.62f, 0.45f, 0.90f, 1}, {0.96f, 0.55f, 0.20f, 1}, {0.20f, 0.70f, 0.75f, 1}, {0.88f, 0.88f, 0.90f, 1},
      {0.85f, 0.30f, 0.55f, 1}, {0.40f, 0.47f, 0.60f, 1}, {0.60f, 0.80f, 0.30f, 1}, {0.95f, 0.85f, 0.45f, 1},
      {0.90f, 0.15f, 0.20f, 1}, {0.15f, 0.18f, 0.25f, 1}, {1.0f, 0.60f, 0.10f, 1},  {0.90f, 0.90f, 0.92f, 1},
      {0.10f, 0.45f, 0.85f, 1}, {0.55f, 0.20f, 0.60f, 1}, {0.95f, 0.80f, 0.15f, 1}, {0.25f, 0.25f, 0.28f, 1},
      {0.15f, 0.65f, 0.45f, 1}, {0.75f, 0.10f, 0.30f, 1},
  }};
  struct Build {
    // Length is a fraction of w, and wheel is a radius in the same unit. The From and To values
    // are fractions of the car's length, and the Top values fractions of its height, counted
    // downwards.
    float length, bodyTop, cabinFrom, cabinTo, roofFrom, roofTo, roofTop, wheel;
  };
  // Numbers 0 to 4 are compacts. From 5 to 11 even ones are saloons and odd ones vans; from 12 on
  // even ones are sports cars and odd ones limousines.
  Build k{};
  if (number < 5)
    k = {0.78f, 0.50f, 0.18f, 0.80f, 0.30f, 0.66f, 0.18f, 0.12f};  // compact
  else if (number < 12 && number % 2 == 0)
    k = {0.92f, 0.52f, 0.22f, 0.76f, 0.32f, 0.64f, 0.26f, 0.11f};  // saloon
  else if (number < 12)
    k = {0.90f, 0.50f, 0.08f, 0.92f, 0.10f, 0.86f, 0.12f, 0.11f};  // van
  else if (number % 2 == 0)
    k = {0.96f, 0.60f, 0.32f, 0.74f, 0.42f, 0.64f, 0.38f, 0.11f};  // sports
  else
    k = {1.0f, 0.54f, 0.14f, 0.88f, 0.20f, 0.82f, 0.28f, 0.10f};  // limousine
  const glm::vec4 paint = colors[static_cast<size_t>(number) % colors.size()];
  // The car's box is 0.45 w high, so capping w at 2.2 heights keeps it within the picture: 300 by
  // 100 gives w = 220 and a box 99 high.
  const float w = std::min(static_cast<float>(b.width()), b.height() * 2.2f);
  const glm::vec2 origin((b.width() - w * k.length) * 0.5f, (b.height() - w * 0.45f) * 0.5f);
  // Scales x and y differently, so round parts take their radii from unit instead; otherwise
  // wheels and lamps would change with the body's length.
  auto at = [&](float x, float y) { return origin + glm::vec2(x * k.length, y * 0.45f) * w; };
  const float unit = w;
  // The cabin reaches 0.02 below the body's top edge, and the body is painted later, so no seam
  // shows between them.
  const std::vector<glm::vec2> cabin{at(k.cabinFrom, k.bodyTop + 0.02f), at(k.roofFrom, k.roofTop),
                                     at(k.roofTo, k.roofTop), at(k.cabinTo, k.bodyTop + 0.02f)};
  // Subtracting from the distance grows the polygon outwards and rounds its corners.
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, cabin) - unit * 0.015f; }, paint);
  const float inset = 0.05f;
  // The lower corners move in further than the upper ones, following the slanted cabin sides: for
  // a compact 0.18 becomes 0.25 at the bottom and 0.30 becomes 0.32 at the roof.
  const std::vector<glm::vec2> window{
      at(k.cabinFrom + inset * 1.4f, k.bodyTop), at(k.roofFrom + inset * 0.4f, k.roofTop + inset),
      at(k.roofTo - inset * 0.4f, k.roofTop + inset), at(k.cabinTo - inset * 1.4f, k.bodyTop)};
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, window); }, palette::glass);
  // Midway along the cabin's base, 0.49 for a compact; painted over the glass, it splits it into
  // two windows.
  const float pillar = (k.cabinFrom + k.cabinTo) * 0.5f;
  b.fill([&](glm::vec2 p) { return sdf::segment(p, at(pillar, k.roofTop), at(pillar, k.bodyTop), unit * 0.018f); },
         paint);
  const glm::vec2 bodyMin = at(0.0f, k.bodyTop), bodyMax = at(1.0f, 0.82f);
  b.fill(
      [&](glm::vec2 p) {
        return sdf::roundRect(p, (bodyMin + bodyMax) * 0.5f, (bodyMax - bodyMin) * 0.5f, unit * 0.07f);
      },
      paint);
  b.fill(
      [&](glm::vec2 p) {
        return sdf::roundRect(p, at(0.5f, 0.76f), glm::vec2(0.5f * k.length, 0.03f) * w, unit * 0.03f);
      },
      shade(paint, 0.8f));
  b.fill([&](glm::vec2 p) { return sdf::circle(p, at(0.96f, k.bodyTop + 0.08f), unit * 0.025f); },
         glm::vec4(1.0f, 0.95f, 0.6f, 1));
  b.fill([&](glm::vec2 p) { return sdf::circle(p, at(0.03f, k.bodyTop + 0.08f), unit * 0.02f); },
         glm::vec4(0.9f, 0.2f, 0.2f, 1));
  for (float x : {0.22f, 0.78f}) {
    // Wheels come after the body so that they cover its lower edge.
    b.fill([&](glm::vec2 p) { return sdf::circle(p, at(x, 0.82f), unit * k.wheel); }, palette::ink);
    b.fill([&](glm::vec2 p) { return sdf::circle(p, at(x, 0.82f), unit * k.wheel * 0.45f); }, palette::grey);
  }
}

int carNumber(const std::string& name) {
  // Leaves room for one or two digits after "car", so the std::stoi below can neither overflow nor
  // find nothing to parse.
  if (name.size() < 4 || name.size() > 5 || name.compare(0, 3, "car") != 0) return -1;
  for (size_t i = 3; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return -1;
  const int n = std::stoi(name.substr(3));
  // Comparing with the printed number rejects leading zeros: "car7" gives 7, while "car07" and
  // "car22" give -1.
  return n <= 21 && std::to_string(n) == name.substr(3) ? n : -1;
}

using Painter = std::function<void(Bitmap&, Font&)>;

// Built once, on the first call, and shared afterwards. Names are compared whole and with case, so
// a key's spelling here must match what callers pass.
const std::map<std::string, Painter>& painters() {
  static const std::map<std::string, Painter> table{
      {"tab", [](Bitmap& b, Font&) { tab(b); }},
      {"coin", [](Bitmap& b, Font& f) { coin(b, f); }},
      {"gem", [](Bitmap& b, Font&) { gem(b); }},
      {"lock", [](Bitmap& b, Font&) { lockIcon(b, iconBox(b), palette::white); }},
      {"speed", [](Bitmap& b, Font&) { speedGauge(b); }},
      {"clock", [](Bitmap& b, Font&) { clockIcon(b); }},
      {"video", [](Bitmap& b, Font&) { videoIcon(b, iconBox(b), palette::white); }},
      {"plus", [](Bitmap& b, Font&) { signIcon(b, true); }},
      {"minus", [](Bitmap& b, Font&) { signIcon(b, false); }},
      {"MultiplierSprites[0]", [](Bitmap& b, Font& f) { multiplierBadge(b, f, "x1"); }},
      {"MultiplierSprites[1]", [](Bitmap& b, Font& f) { multiplierBadge(b, f, "x10"); }},
      {"MultiplierSprites[2]", [](Bitmap& b, Font& f) { multiplierBadge(b, f, "x50"); }},
      {"MultiplierSprites[3]", [](Bitmap& b, Font& f) { multiplierBadge(b, f, "x100"); }},
      {"ItemAvialableSprite", [](Bitmap& b, Font&) { button(b, palette::green); }},
      {"ItemNotAvialableSprite", [](Bitmap& b, Font&) { button(b, palette::grey); }},
      {"ItemLockedSprite",
       [](Bitmap& b, Font&) {
         button(b, palette::navy);
         lockIcon(b, iconBox(b, 0.8f), palette::grey);
       }},
      {"ItemMaxSprite",
       [](Bitmap& b, Font& f) {
         button(b, palette::gold);
         // The tighter side limits the lettering: a 100 by 50 button gives 21 from its height, a
         // 60 by 50 one 15.6 from its width, cut to 15.
         const float size = std::min(b.height() * 0.42f, b.width() * 0.26f);
         f.paintLine(b, "MAX", true, static_cast<int>(size), {b.width() * 0.5f, b.height() * 0.46f}, palette::white);
       }},
      {"UpgradeAvialableSprite", [](Bitmap& b, Font&) { button(b, palette::green); }},
      {"UpgradeNotAvialableSprite", [](Bitmap& b, Font&) { button(b, palette::grey); }},
      {"UpgradeVideoSprite",
       [](Bitmap& b, Font&) {
         button(b, palette::purple);
         IconBox box = iconBox(b, 0.8f);
         // Lifts the icon by half the lip, which is 0.08 of the height on all but very low
         // buttons, so it is centred on the face. The "MAX" label sits at 0.46 for the same
         // effect.
         box.origin.y -= b.height() * 0.04f;
         videoIcon(b, box, palette::white);
       }},
  };
  return table;
}

}  // namespace

bool isPaintedSprite(const std::string& name) { return painters().count(name) > 0 || carNumber(name) >= 0; }

// Matches exact names. A name not listed, even that of a painted sprite, gets the last result, the
// one case that sets the third value.
PlainShape plainShape(const std::string& name) {
  if (name.empty()) return {0.0f, false};
  if (name == "dot") return {0.5f, true};
  if (name == "bar") return {0.5f, false};
  return {0.22f, false, 14.0f};
}

// An unknown name leaves the target as it was and reports nothing; isPaintedSprite() tells
// beforehand whether anything will be drawn.
void paintSprite(const std::string& name, Bitmap& target, Font& font) {
  if (const int car = carNumber(name); car >= 0) return carPicture(target, car);
  if (auto it = painters().find(name); it != painters().end()) it->second(target, font);
}

}  // namespace rc
