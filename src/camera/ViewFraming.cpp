#include "camera/ViewFraming.h"

#include <algorithm>
#include <cmath>
#include "platform/ui/Canvas.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double portraitAspect = 9.0 / 16.0;

// The portrait picture above the shop, in tangents of the view's angles: x across, y up.
struct PortraitRoom {
  double halfWidth, bottom, top;
};

double portraitTanHalf() { return std::tan(portraitLensDegrees * pi / 360.0); }

PortraitRoom portraitRoom(const InterfaceColumn& column) {
  const double tanHalf = portraitTanHalf();
  const double shopTop = -1.0 + 2.0 * column.shopHeight / rc::Canvas::referenceHeight;
  return {tanHalf * portraitAspect, tanHalf * shopTop, tanHalf};
}

}  // namespace

ViewLens frameView(glm::ivec2 screen, float unitsPerPixel, const InterfaceColumn& column) {
  const double width = std::max(screen.x, 1), height = std::max(screen.y, 1);
  const double columnWidth = std::min(width, static_cast<double>(column.width / unitsPerPixel));
  ViewLens lens;
  if (width > height) {
    // Landscape: the column stands at the right edge at full height; the city fills the room left of it.
    lens.roomMin = {0.0f, 0.0f};
    lens.roomMax = {static_cast<float>(width - columnWidth), static_cast<float>(height)};
  } else {
    // Portrait: above the shop, across the column.
    const double left = (width - columnWidth) / 2.0;
    lens.roomMin = {static_cast<float>(left), static_cast<float>(column.shopHeight / unitsPerPixel)};
    lens.roomMax = {static_cast<float>(left + columnWidth), static_cast<float>(height)};
  }
  const PortraitRoom portrait = portraitRoom(column);
  const glm::dvec2 room = glm::dvec2(lens.roomMax - lens.roomMin);
  // Pixels per tangent unit: the portrait picture as large as the room holds it, not stretched.
  const double scale = std::max(std::min(room.x / (2.0 * portrait.halfWidth), room.y / (portrait.top - portrait.bottom)),
                                1e-6);
  const double tanHalfHeight = height / (2.0 * scale);
  lens.fieldOfView = static_cast<float>(2.0 * std::atan(tanHalfHeight) * 180.0 / pi);
  // Slide the picture's top middle onto the room's top middle: what lies below the picture is the ground nearer
  // the camera, where above it would be open sky beyond the level.
  const glm::dvec2 roomTop{(lens.roomMin.x + lens.roomMax.x) / 2.0, lens.roomMax.y};
  const glm::dvec2 pictureTop{0.0, portrait.top};
  const glm::dvec2 half{tanHalfHeight * width / height, tanHalfHeight};
  const glm::dvec2 wanted = roomTop / glm::dvec2(width, height) * 2.0 - 1.0;
  lens.shift = glm::vec2(wanted - pictureTop / half);
  lens.framedWidth = static_cast<float>(2.0 * portrait.halfWidth * scale);
  // The phone's window: the picture's width, the lens's full height, its top at the picture's top.
  const double phoneHeight = 2.0 * portraitTanHalf() * scale;
  lens.viewportMin = glm::vec2(glm::dvec2(roomTop.x - portrait.halfWidth * scale, roomTop.y - phoneHeight));
  lens.viewportMax = glm::vec2(glm::dvec2(roomTop.x + portrait.halfWidth * scale, roomTop.y));
  return lens;
}
