#include "platform/gl/InterfaceFit.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/core/Scene.h"
#include "platform/gl/Font.h"
#include "platform/gl/InterfaceDrawer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace rc {

namespace {

// Pictures at least this opaque hide what they are drawn over.
constexpr float opaque = 0.85f;

bool under(const Object& object, const Object& root) {
  for (const Transform* t = &object.transform; t; t = t->parent())
    if (&t->object() == &root) return true;
  return false;
}

void addDrawOrder(const Object& object, std::vector<const Object*>& order) {
  if (!object.activeSelf() || object.destroyed()) return;
  if (object.get<RectTransform>()) order.push_back(&object);
  for (const Transform* child : object.transform.children()) addDrawOrder(child->object(), order);
}

// The relative luminance of an sRGB colour.
double luminanceOf(glm::dvec3 c) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastOf(glm::dvec3 a, glm::dvec3 b) {
  const double la = luminanceOf(a), lb = luminanceOf(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

InterfaceFit::InterfaceFit(const Scene& scene, Font& font, ReadingRules rules)
    : scene_(scene), font_(font), rules_(rules), canvas_(scene.findComponent<Canvas>()) {}

ScreenBox InterfaceFit::rectOf(const Object& o) const {
  const Rect r = o.get<RectTransform>()->canvasRect();
  return {canvas_->canvasToScreen(r.min), canvas_->canvasToScreen(r.max)};
}

ScreenBox InterfaceFit::visiblePart(const Object& o) const {
  ScreenBox box = rectOf(o);
  for (const Transform* t = o.transform.parent(); t; t = t->parent())
    if (t->object().get<Mask>() && t->object().get<RectTransform>()) box = box.cut(rectOf(t->object()));
  return box;
}

float InterfaceFit::pixelSizeOf(const Label& label, bool fitted) const {
  const float own = label.fontSize * label.object().get<RectTransform>()->canvasScale().y / canvas_->unitsPerPixel();
  if (!fitted || label.minFontSize <= 0.0f) return own;
  return fittedPixelSize(font_, label.text, label.bold, own, label.minFontSize * own / label.fontSize,
                         rectOf(label.object()).size().x);
}

ScreenBox InterfaceFit::textBox(const Label& label) const {
  const ScreenBox r = rectOf(label.object());
  const float pixelSize = pixelSizeOf(label, true);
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

std::vector<const Object*> InterfaceFit::drawOrder() const {
  std::vector<const Object*> order;
  if (canvas_) addDrawOrder(canvas_->object(), order);
  return order;
}

bool InterfaceFit::covered(const ScreenBox& box, const std::vector<const Object*>& order, size_t after) const {
  for (size_t i = after + 1; i < order.size(); ++i) {
    const Image* cover = order[i]->get<Image>();
    if (!cover || !cover->enabled || cover->color.a < opaque) continue;
    const ScreenBox over = visiblePart(*order[i]);
    if (over.lo.x <= box.lo.x && over.lo.y <= box.lo.y && over.hi.x >= box.hi.x && over.hi.y >= box.hi.y) return true;
  }
  return false;
}

std::vector<ShownText> InterfaceFit::shownTexts(const Object* root) const {
  std::vector<ShownText> texts;
  const auto order = drawOrder();
  for (size_t at = 0; at < order.size(); ++at) {
    const Label* l = order[at]->get<Label>();
    if (!l || !l->enabled || l->text.empty() || l->color.a <= 0.0f || (root && !under(l->object(), *root))) continue;
    ShownText t;
    t.label = l;
    t.rect = rectOf(l->object());
    t.text = textBox(*l);
    t.shown = t.text.cut(visiblePart(l->object()));
    if (visiblePart(l->object()).empty() || covered(t.shown, order, at)) continue;
    t.pixelSize = pixelSizeOf(*l, true);
    t.ownPixelSize = pixelSizeOf(*l, false);
    t.height = t.pixelSize * canvas_->unitsPerPixel() * rules_.atWindowWidth / Canvas::referenceWidth;
    texts.push_back(t);
  }
  return texts;
}

std::string InterfaceFit::nameOf(const ShownText& t) const {
  const Object& o = t.label->object();
  return fmt::format("\"{}\" in {}{}", t.label->text, o.name, o.parent() ? " under " + o.parent()->name : "");
}

std::vector<std::string> InterfaceFit::fitProblems(const Object* root) const {
  std::vector<std::string> out;
  if (!canvas_) return out;
  const ScreenBox screen{{0.0f, 0.0f}, glm::vec2(canvas_->screenSize())};
  const auto order = drawOrder();
  // The buttons shown under the root, for the texts to keep out of.
  std::vector<const Object*> buttons;
  for (size_t at = 0; at < order.size(); ++at) {
    const Button* b = order[at]->get<Button>();
    if (!b || !b->enabled || (root && !under(b->object(), *root))) continue;
    const ScreenBox box = visiblePart(b->object());
    if (box.empty()) continue;
    if (box.lo.x < -1.0f || box.lo.y < -1.0f || box.hi.x > screen.hi.x + 1.0f || box.hi.y > screen.hi.y + 1.0f)
      out.push_back(fmt::format("the button {} is not wholly on the screen", b->object().name));
    if (!covered(box, order, at)) buttons.push_back(&b->object());
  }

  const auto texts = shownTexts(root);
  for (size_t i = 0; i < texts.size(); ++i) {
    const ShownText& t = texts[i];
    const std::string what = nameOf(t);
    if (t.text.size().x > t.rect.size().x + 1.0f)
      out.push_back(fmt::format("{} overflows by {:.1f} px", what, t.text.size().x - t.rect.size().x));
    if (!t.shown.empty() && (t.shown.lo.x < -1.0f || t.shown.hi.x > screen.hi.x + 1.0f || t.shown.lo.y < -1.0f ||
                             t.shown.hi.y > screen.hi.y + 1.0f))
      out.push_back(fmt::format("{} runs off the screen", what));
    for (size_t j = 0; j < i; ++j)
      if (!t.shown.empty() && !texts[j].shown.empty() && !t.shown.cut(texts[j].shown).empty())
        out.push_back(fmt::format("{} overlaps {}", what, nameOf(texts[j])));
    for (const Object* button : buttons)
      if (!under(t.label->object(), *button) && !t.shown.cut(visiblePart(*button)).empty())
        out.push_back(fmt::format("{} runs under the button {}", what, button->name));
    // An icon beside the text, such as the coin before an amount; a picture much taller than the text is a
    // backdrop it sits on, such as a button's ring.
    const Object* parent = t.label->object().parent();
    if (!parent) continue;
    for (const Transform* sibling : parent->transform.children()) {
      const Object& icon = sibling->object();
      const Image* picture = icon.get<Image>();
      if (!picture || picture->sprite.empty() || !icon.activeInHierarchy() || icon.get<Button>()) continue;
      const ScreenBox iconBox = visiblePart(icon);
      if (iconBox.size().y > 2.0f * t.text.size().y) continue;
      const ScreenBox into = t.shown.cut(iconBox);
      if (!into.empty())
        out.push_back(fmt::format("{} runs into {} by {:.1f} x {:.1f} px", what, icon.name, into.size().x,
                                  into.size().y));
    }
  }
  return out;
}

double InterfaceFit::worstContrast(const ShownText& t, const RgbaImage& behind) const {
  const Label& l = *t.label;
  const glm::dvec3 ink(l.color);
  if (l.outline.a >= 1.0f) return contrastOf(ink, glm::dvec3(l.outline));
  const ScreenBox box = t.shown.cut({glm::vec2(0.0f), glm::vec2(behind.size)});
  std::vector<double> contrasts;
  for (int y = static_cast<int>(std::ceil(box.lo.y)); y < static_cast<int>(box.hi.y); ++y)
    for (int x = static_cast<int>(std::ceil(box.lo.x)); x < static_cast<int>(box.hi.x); ++x) {
      const glm::dvec3 under = glm::dvec3(glm::vec3(behind.at(x, y))) / 255.0;
      // A see-through ink lies over what is behind it.
      contrasts.push_back(contrastOf(glm::mix(under, ink, static_cast<double>(l.color.a)), under));
    }
  if (contrasts.empty()) return 21.0;
  std::sort(contrasts.begin(), contrasts.end());
  return contrasts[contrasts.size() / 50];
}

std::vector<std::string> InterfaceFit::readingProblems(const RgbaImage& withoutText, const Object* root) const {
  std::vector<std::string> out;
  if (!canvas_) return out;
  for (const ShownText& t : shownTexts(root)) {
    if (t.height < rules_.minHeight - 0.01f)
      out.push_back(fmt::format("{} is {:.1f} px high, below {:.0f}", nameOf(t), t.height, rules_.minHeight));
    const double needed = t.height >= rules_.largeHeight - 0.01f ? rules_.largeContrast : rules_.contrast;
    const double worst = worstContrast(t, withoutText);
    if (worst < needed) out.push_back(fmt::format("{} has a contrast of {:.2f}:1, below {}:1", nameOf(t), worst, needed));
  }
  return out;
}

RgbaImage InterfaceFit::drawnWithoutText(const Scene& scene, const std::function<RgbaImage()>& draw) {
  std::vector<Label*> hidden;
  for (Label* l : scene.findComponents<Label>())
    if (l->enabled) l->enabled = false, hidden.push_back(l);
  RgbaImage image = draw();
  for (Label* l : hidden) l->enabled = true;
  return image;
}

std::vector<std::string> interfaceProblems(const Scene& scene, Font& font, const std::function<RgbaImage()>& draw) {
  const InterfaceFit fit(scene, font);
  if (!fit.measurable()) return {};
  std::vector<std::string> problems = fit.fitProblems();
  for (std::string& p : fit.readingProblems(InterfaceFit::drawnWithoutText(scene, draw))) problems.push_back(std::move(p));
  return problems;
}

}  // namespace rc
