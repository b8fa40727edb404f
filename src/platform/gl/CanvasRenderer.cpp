/*
 * Walks the object tree of each active canvas and turns images, labels and rich labels into calls
 * on the interface drawer. Layout is in canvas units and is converted to screen pixels here, font
 * sizes and corner radii included. The clip rectangle travels down the recursion by value, so a
 * mask narrows it for its descendants while its siblings keep the wider one.
 */
#include "platform/gl/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichLabel.h"

namespace rc {

// Edges go to the nearest pixel, so rectangles that share an edge still share it after rounding.
// Outer (0, 0, 100, 50) with 80.4..120.6 by 10..40 gives corners (80, 10) and (100, 40), returned
// as (80, 10, 20, 30).
std::optional<glm::ivec4> intersectClip(std::optional<glm::ivec4> outer, glm::vec2 min, glm::vec2 max) {
  glm::ivec2 lo(static_cast<int>(std::floor(min.x + 0.5f)), static_cast<int>(std::floor(min.y + 0.5f)));
  glm::ivec2 hi(static_cast<int>(std::floor(max.x + 0.5f)), static_cast<int>(std::floor(max.y + 0.5f)));
  if (outer) {
    lo = glm::max(lo, glm::ivec2(outer->x, outer->y));
    hi = glm::min(hi, glm::ivec2(outer->x + outer->z, outer->y + outer->w));
  }
  // Rectangles that don't overlap would give a negative size; this makes it zero, which drawObject
  // tests for.
  hi = glm::max(hi, lo);
  return glm::ivec4(lo, hi - lo);
}

void CanvasRenderer::applyButtonState(const Object& object, ImageStyle& style) {
  const Button* button = object.get<Button>();
  if (!button || !button->enabled) return;
  if (!button->interactable) {
    style.grey = 0.85f;
    style.color = glm::vec4(glm::vec3(style.color) * 0.92f, style.color.a);
  } else if (button->pressed()) {
    style.color = glm::vec4(glm::vec3(style.color) * 0.78f, style.color.a);
  }
}

void CanvasRenderer::draw(const Scene& scene) {
  for (const Canvas* canvas : scene.findComponents<Canvas>()) {
    if (!canvas->isActive()) continue;
    drawObject(canvas->object(), *canvas, std::nullopt);
  }
}

void CanvasRenderer::drawImage(const Object& object, const Image& image, glm::vec2 min, glm::vec2 max,
                               float pixelsPerUnit) {
  ImageStyle style;
  style.sprite = image.sprite;
  style.color = image.color;
  style.fillMethod = image.fillMethod;
  style.fill = image.fill;
  style.cornerRadius = image.cornerRadius * pixelsPerUnit;
  style.pixelsPerUnit = pixelsPerUnit;
  // Interface elements turn only about the axis facing the viewer, each about its own pivot.
  const glm::quat q = object.transform.rotation();
  // Holds for a turn about z alone: at 90 degrees z and w are both 0.707, atan2 gives pi/4 and
  // doubling makes pi/2.
  style.angle = 2.0f * std::atan2(q.z, q.w);
  if (const RectTransform* rect = object.get<RectTransform>()) style.pivot = min + (max - min) * rect->pivot;
  applyButtonState(object, style);
  drawer_.image(style, min, max);
}

void CanvasRenderer::drawLabel(const Label& label, glm::vec2 min, glm::vec2 max, float pixelSize) {
  TextStyle style;
  style.pixelSize = pixelSize;
  // The minimum is scaled by the same ratio as the font: size 40 drawn at 60 pixels turns a
  // minimum of 20 into 30.
  if (label.minFontSize > 0.0f && label.fontSize > 0.0f)
    style.pixelSize = fittedPixelSize(drawer_.font(), label.text, label.bold, pixelSize,
                                      label.minFontSize * pixelSize / label.fontSize, max.x - min.x);
  style.bold = label.bold;
  style.align = label.align;
  style.color = label.color;
  style.outline = glm::vec4(glm::vec3(label.outline), label.outline.a * label.color.a);
  // Taken from the fitted size, so shrunken text gets a thinner rim, though not below 1.5 pixels.
  style.outlineWidth = std::max(1.5f, style.pixelSize * 0.09f);
  drawer_.text(label.text, style, min, max);
}

void CanvasRenderer::drawRichLabel(const RichLabel& label, const Canvas& canvas, float pixelSize) {
  const float pixelsPerUnit = 1.0f / canvas.unitsPerPixel();
  for (const RichLabel::Run& run : label.layout()) {
    const glm::vec2 min = canvas.canvasToScreen(run.rect.min), max = canvas.canvasToScreen(run.rect.max);
    TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = label.bold;
    style.align = Label::Align::Left;
    style.color = run.link >= 0 ? label.linkColor : label.color;
    drawer_.text(run.text, style, min, max);
    if (run.link < 0) continue;
    // Links are underlined just below the text.
    ImageStyle line;
    line.color = label.linkColor;
    line.pixelsPerUnit = pixelsPerUnit;
    // Screen y grows upward, so the line starts 16 percent above the bottom edge of the run.
    const float y = min.y + (max.y - min.y) * 0.16f;
    drawer_.image(line, {min.x, y}, {max.x, y + std::max(1.0f, pixelSize * 0.07f)});
  }
}

void CanvasRenderer::drawObject(const Object& object, const Canvas& canvas, Clip clip) {
  if (!object.activeSelf() || object.destroyed()) return;
  if (const RectTransform* rect = object.get<RectTransform>()) {
    const Rect r = rect->canvasRect();
    const glm::vec2 min = canvas.canvasToScreen(r.min), max = canvas.canvasToScreen(r.max);
    const float pixelsPerUnit = 1.0f / canvas.unitsPerPixel();
    // Set again for each object, because an earlier sibling's subtree may have left a narrower
    // clip in the batch.
    batch_.setClip(clip);
    if (const Image* image = object.get<Image>(); image && image->enabled)
      drawImage(object, *image, min, max, pixelsPerUnit);
    if (const Label* label = object.get<Label>(); label && label->enabled)
      drawLabel(*label, min, max, label->fontSize * rect->canvasScale().y * pixelsPerUnit);
    if (const RichLabel* rich = object.get<RichLabel>(); rich && rich->enabled)
      drawRichLabel(*rich, canvas, rich->fontSize * rect->canvasScale().y * pixelsPerUnit);
    if (const Mask* mask = object.get<Mask>(); mask && mask->enabled) {
      // Narrowed only after the object's own drawing, so a mask does not cut its own image or
      // text.
      clip = intersectClip(clip, min, max);
      if (clip->z <= 0 || clip->w <= 0) return;
    }
  }
  // Also reached without a RectTransform: such an object draws nothing itself, but its children
  // still can.
  for (const Transform* child : object.transform.children()) drawObject(child->object(), canvas, clip);
}

}  // namespace rc
