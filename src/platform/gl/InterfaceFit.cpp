#include "platform/gl/InterfaceFit.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/gl/Font.h"
#include "platform/gl/InterfaceDrawer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace rc {

namespace {

// Screen pixels: lo inclusive, hi exclusive.
struct Box {
  glm::vec2 lo{0.0f}, hi{0.0f};
  bool empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
  Box cut(const Box& o) const { return {glm::max(lo, o.lo), glm::min(hi, o.hi)}; }
};

class Fit {
public:
  Fit(Font& font, const Canvas& canvas) : font_(font), canvas_(canvas) {}

  Box rectOf(const Object& o) const {
    const Rect r = o.get<RectTransform>()->canvasRect();
    return {canvas_.canvasToScreen(r.min), canvas_.canvasToScreen(r.max)};
  }

  // The part of an object's rectangle that the masks above it let through.
  Box visiblePart(const Object& o) const {
    Box box = rectOf(o);
    for (const Transform* t = o.transform.parent(); t; t = t->parent())
      if (t->object().get<Mask>() && t->object().get<RectTransform>()) box = box.cut(rectOf(t->object()));
    return box;
  }

  // Where a label's text lands, as the interface drawer places and shrinks it.
  Box textBox(const Label& label) const {
    const Box r = rectOf(label.object());
    const float own = label.fontSize * label.object().get<RectTransform>()->canvasScale().y / canvas_.unitsPerPixel();
    const float pixelSize = label.minFontSize > 0.0f ? fittedPixelSize(font_, label.text, label.bold, own,
                                                                       label.minFontSize * own / label.fontSize,
                                                                       r.hi.x - r.lo.x)
                                                     : own;
    const FontMetrics m = font_.metrics(label.bold, std::max(1, static_cast<int>(std::lround(pixelSize))));
    const auto lines = splitLines(label.text);
    const float width = textBlockWidth(font_, label.text, label.bold, pixelSize);
    const float height = m.lineHeight * static_cast<float>(lines.size() - 1) + m.ascent - m.descent;
    const float x = label.align == Label::Align::Left    ? r.lo.x
                    : label.align == Label::Align::Right ? r.hi.x - width
                                                         : (r.lo.x + r.hi.x - width) * 0.5f;
    const float middle = (r.lo.y + r.hi.y) * 0.5f;
    return {{x, middle - height * 0.5f}, {x + width, middle + height * 0.5f}};
  }

  // The interface's objects in the order the renderer draws them: each before its children.
  void drawOrder(const Object& object, std::vector<const Object*>& order) const {
    if (!object.activeSelf() || object.destroyed()) return;
    if (object.get<RectTransform>()) order.push_back(&object);
    for (const Transform* child : object.transform.children()) drawOrder(child->object(), order);
  }

  // True when an opaque picture drawn later covers the whole box, as a lock message's cover does a list.
  bool covered(const Box& box, const std::vector<const Object*>& order, size_t after) const {
    for (size_t i = after + 1; i < order.size(); ++i) {
      const Image* cover = order[i]->get<Image>();
      if (!cover || !cover->enabled || cover->color.a < 0.85f) continue;
      const Box over = visiblePart(*order[i]);
      if (over.lo.x <= box.lo.x && over.lo.y <= box.lo.y && over.hi.x >= box.hi.x && over.hi.y >= box.hi.y)
        return true;
    }
    return false;
  }

  std::vector<std::string> problems() const {
    std::vector<std::string> out;
    const Box onScreen{{0.0f, 0.0f}, glm::vec2(canvas_.screenSize())};
    std::vector<const Object*> order;
    drawOrder(canvas_.object(), order);
    std::vector<std::pair<const Label*, Box>> texts;
    for (size_t at = 0; at < order.size(); ++at) {
      const Label* l = order[at]->get<Label>();
      if (!l || !l->enabled || l->text.empty() || l->color.a <= 0.0f) continue;
      const Box shown = visiblePart(l->object());
      if (shown.empty() || covered(textBox(*l).cut(shown), order, at)) continue;
      const Box text = textBox(*l), rect = rectOf(l->object());
      if (text.hi.x - text.lo.x > rect.hi.x - rect.lo.x + 1.0f)
        out.push_back(fmt::format("\"{}\" overflows {} by {:.1f} px", l->text, l->object().name,
                                  (text.hi.x - text.lo.x) - (rect.hi.x - rect.lo.x)));
      const Box cut = text.cut(shown);
      if (!cut.empty() && (cut.lo.x < onScreen.lo.x - 1.0f || cut.hi.x > onScreen.hi.x + 1.0f ||
                           cut.lo.y < onScreen.lo.y - 1.0f || cut.hi.y > onScreen.hi.y + 1.0f))
        out.push_back(fmt::format("\"{}\" in {} runs off the screen", l->text, l->object().name));
      for (const auto& [other, box] : texts)
        if (!cut.empty() && !box.empty() && !cut.cut(box).empty())
          out.push_back(fmt::format("\"{}\" overlaps \"{}\"", l->text, other->text));
      texts.emplace_back(l, cut);
    }
    for (const Object* o : order) {
      const Button* b = o->get<Button>();
      if (!b || !b->enabled) continue;
      const Box box = visiblePart(b->object());
      if (box.empty()) continue;
      if (box.lo.x < -1.0f || box.lo.y < -1.0f || box.hi.x > onScreen.hi.x + 1.0f || box.hi.y > onScreen.hi.y + 1.0f)
        out.push_back(fmt::format("the button {} is not wholly on the screen", b->object().name));
    }
    return out;
  }

private:
  Font& font_;
  const Canvas& canvas_;
};

}  // namespace

std::vector<std::string> interfaceFitProblems(const Scene& scene, Font& font) {
  const Canvas* canvas = scene.findComponent<Canvas>();
  if (!canvas) return {};
  return Fit(font, *canvas).problems();
}

}  // namespace rc
