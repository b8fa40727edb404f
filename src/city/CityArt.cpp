/*
 * Draws a side view of each car in the table and registers it, with the walk and run gaits, in the
 * artwork. Each car's painter looks up its body's proportions and lays the shapes from back to
 * front, so the order of the fills decides what covers what.
 */
#include "city/CityArt.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

#include "city/CarTable.h"
#include "platform/render/Bitmap.h"

namespace {

using rc::Bitmap;
namespace sdf = rc::sdf;

const glm::vec4 grey{0.69f, 0.72f, 0.76f, 1.0f};
const glm::vec4 ink{0.16f, 0.20f, 0.27f, 1.0f};
const glm::vec4 glass{0.72f, 0.88f, 0.97f, 1.0f};

glm::vec4 shade(glm::vec4 c, float f) { return glm::vec4(glm::vec3(c) * f, c.a); }

// The proportions of a side view, as parts of the picture's length and height.
struct Build {
  // Heights run downward from 0 at the top, so a smaller roofTop means a taller cabin: the van's
  // 0.12 stands above the sports car's 0.38. The wheel is a share of the unscaled width, not of
  // length.
  float length, bodyTop, cabinFrom, cabinTo, roofFrom, roofTo, roofTop, wheel;
};

Build buildOf(CarBody body) {
  switch (body) {
    case CarBody::Hatchback: return {0.78f, 0.50f, 0.18f, 0.80f, 0.30f, 0.66f, 0.18f, 0.12f};
    case CarBody::Saloon: return {0.92f, 0.52f, 0.22f, 0.76f, 0.32f, 0.64f, 0.26f, 0.11f};
    case CarBody::Van: return {0.90f, 0.50f, 0.08f, 0.92f, 0.10f, 0.86f, 0.12f, 0.11f};
    case CarBody::Sports: return {0.96f, 0.60f, 0.32f, 0.74f, 0.42f, 0.64f, 0.38f, 0.11f};
    case CarBody::Limousine: break;
  }
  return {1.0f, 0.54f, 0.14f, 0.88f, 0.20f, 0.82f, 0.28f, 0.10f};
}

// A side view of a car facing right, in its body's shape and its paint.
void carPicture(Bitmap& b, const CarRow& row) {
  const Build k = buildOf(row.body);
  const glm::vec4 paint = row.paint;
  // The car's box is w wide and 0.45 w high; capping w at 2.2 times the height keeps the box
  // inside, since 0.45 x 2.2 is 0.99. On 200 x 100 a hatchback gets w = 200 and, at length 0.78, a
  // margin of 22 on each side.
  const float w = std::min(static_cast<float>(b.width()), b.height() * 2.2f);
  const glm::vec2 origin((b.width() - w * k.length) * 0.5f, (b.height() - w * 0.45f) * 0.5f);
  auto at = [&](float x, float y) { return origin + glm::vec2(x * k.length, y * 0.45f) * w; };
  const float unit = w;
  // The cabin's foot reaches 0.02 below the body's top edge, so the body filled later covers the
  // joint.
  const std::vector<glm::vec2> cabin{at(k.cabinFrom, k.bodyTop + 0.02f), at(k.roofFrom, k.roofTop),
                                     at(k.roofTo, k.roofTop), at(k.cabinTo, k.bodyTop + 0.02f)};
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, cabin) - unit * 0.015f; }, paint);
  const float inset = 0.05f;
  const std::vector<glm::vec2> window{
      at(k.cabinFrom + inset * 1.4f, k.bodyTop), at(k.roofFrom + inset * 0.4f, k.roofTop + inset),
      at(k.roofTo - inset * 0.4f, k.roofTop + inset), at(k.cabinTo - inset * 1.4f, k.bodyTop)};
  b.fill([&](glm::vec2 p) { return sdf::polygon(p, window); }, glass);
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
  // The wheel centres lie on the body's lower edge at 0.82, so the wheels are filled after it to
  // show whole.
  for (float x : {0.22f, 0.78f}) {
    b.fill([&](glm::vec2 p) { return sdf::circle(p, at(x, 0.82f), unit * k.wheel); }, ink);
    b.fill([&](glm::vec2 p) { return sdf::circle(p, at(x, 0.82f), unit * k.wheel * 0.45f); }, grey);
  }
}

}  // namespace

std::string carPictureName(int carNum) { return fmt::format("car{}", carNum); }

void addCityArt(rc::Artwork& art) {
  // Each painter refers to its row in the table instead of copying it, so the table must outlive
  // the painters.
  for (const CarRow& row : carTable())
    art.addPainter(carPictureName(row.num), [&row](Bitmap& b, rc::TextPainter&) { carPicture(b, row); });
  art.addGait(walkState, {28.0f, 1.8f, 0.02f});
  art.addGait(runState, {50.0f, 2.8f, 0.05f});
}
