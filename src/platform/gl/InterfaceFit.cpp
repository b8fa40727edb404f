/*
 * Measures the interface as it would be drawn and reports what does not fit, read or suit a thumb,
 * one line of text per problem. The canvas tree is flattened into drawing order, each object's
 * rectangle is cut by the masks above it, and whatever a later opaque picture hides is left out.
 * The texts that remain are checked against the screen, buttons, icons and each other, and against
 * the pixels of a frame drawn without text. Measuring changes nothing in the scene; only
 * drawnWithoutText switches labels off for a moment.
 */
#include "platform/gl/InterfaceFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

#include "platform/core/Scene.h"
#include "platform/gl/Font.h"
#include "platform/gl/InterfaceDrawer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Widgets.h"

namespace rc {

namespace {

// Pictures at least this opaque hide what they are drawn over.
constexpr float opaque = 0.85f;

// Walks up the parents from the object itself, so an object counts as being under itself.
bool under(const Object& object, const Object& root) {
  for (const Transform* t = &object.transform; t; t = t->parent())
    if (&t->object() == &root) return true;
  return false;
}

// Parents come before their children and siblings keep their order, so a later entry is drawn over
// an earlier one. An inactive or destroyed object drops its whole branch, while one without a
// RectTransform is only left out itself and its children are still visited.
void addDrawOrder(const Object& object, std::vector<const Object*>& order) {
  if (!object.activeSelf() || object.destroyed()) return;
  if (object.get<RectTransform>()) order.push_back(&object);
  for (const Transform* child : object.transform.children()) addDrawOrder(child->object(), order);
}

// The linear light of one sRGB channel.
double linear(double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// The relative luminance of an sRGB colour.
double luminanceOf(glm::dvec3 c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

// The same for a read-back pixel, from a table: a large text's box holds many thousands.
double luminanceOf(glm::u8vec4 p) {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = linear(static_cast<double>(i) / 255.0);
    return t;
  }();
  return 0.2126 * table[p.r] + 0.7152 * table[p.g] + 0.0722 * table[p.b];
}

// The order of the two does not matter. The 0.05 keeps the division finite for black: white on
// black is 1.05 / 0.05 = 21.
double ratioOf(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

}  // namespace

double contrastRatio(glm::dvec3 a, glm::dvec3 b) { return ratioOf(luminanceOf(a), luminanceOf(b)); }

// The canvas is looked up once, here, and may be null. The reports then come back empty, but
// rectOf and what builds on it need a canvas, so ask measurable() before calling those directly.
InterfaceFit::InterfaceFit(const Scene& scene, Font& font, ReadingRules rules)
    : font_(font), rules_(rules), canvas_(scene.findComponent<Canvas>()) {}

ScreenBox InterfaceFit::rectOf(const Object& o) const {
  const Rect r = o.get<RectTransform>()->canvasRect();
  return {canvas_->canvasToScreen(r.min), canvas_->canvasToScreen(r.max)};
}

// The walk starts at the parent, so an object's own mask does not cut the object itself. The
// result may be an empty box whose hi lies below its lo, so test empty() before using its size.
ScreenBox InterfaceFit::visiblePart(const Object& o) const {
  ScreenBox box = rectOf(o);
  for (const Transform* t = o.transform.parent(); t; t = t->parent())
    if (t->object().get<Mask>() && t->object().get<RectTransform>()) box = box.cut(rectOf(t->object()));
  return box;
}

// Turns canvas units into screen pixels: a font size of 40 at scale 1 and 2 units per pixel is 20
// px. The least size goes through the same factor, so a minFontSize of 24 becomes 12 px there. A
// minFontSize of 0 means the label never shrinks.
float InterfaceFit::pixelSizeOf(const Label& label, bool fitted) const {
  const float own = label.fontSize * label.object().get<RectTransform>()->canvasScale().y / canvas_->unitsPerPixel();
  if (!fitted || label.minFontSize <= 0.0f) return own;
  return fittedPixelSize(font_, label.text, label.bold, own, label.minFontSize * own / label.fontSize,
                         rectOf(label.object()).size().x);
}

// Follows the layout of InterfaceDrawer::text, but without its rounding to whole pixels. Centred
// text 80 wide in a rectangle from 100 to 300 spans 160 to 240; text wider than the rectangle
// sticks out of it, which is how fitProblems finds an overflow.
ScreenBox InterfaceFit::placed(const ScreenBox& r, const std::string& text, bool bold, float pixelSize,
                               Label::Align align) const {
  const FontMetrics m = font_.metrics(bold, std::max(1, static_cast<int>(std::lround(pixelSize))));
  const auto lines = splitLines(text);
  const float width = textBlockWidth(font_, text, bold, pixelSize);
  const float height = m.lineHeight * static_cast<float>(lines.size() - 1) + m.ascent - m.descent;
  const float x = align == Label::Align::Left    ? r.lo.x
                  : align == Label::Align::Right ? r.hi.x - width
                                                 : (r.lo.x + r.hi.x - width) * 0.5f;
  const float middle = (r.lo.y + r.hi.y) * 0.5f;
  return {{x, middle - height * 0.5f}, {x + width, middle + height * 0.5f}};
}

ScreenBox InterfaceFit::textBox(const Label& label) const {
  return placed(rectOf(label.object()), label.text, label.bold, pixelSizeOf(label, true), label.align);
}

void InterfaceFit::addTexts(const Object& o, std::vector<ShownText>& texts) const {
  // Takes screen pixels to pixels of a window atWindowWidth wide, so that one least height serves
  // all window sizes. If referenceWidth were 1080, a rule width of 540 at 1 unit per pixel would
  // give 0.5, and 28 px text would count as 14.
  const float toHeight = canvas_->unitsPerPixel() * rules_.atWindowWidth / Canvas::referenceWidth;
  if (const Label* l = o.get<Label>(); l && l->enabled && !l->text.empty() && l->color.a > 0.0f) {
    ShownText t;
    t.object = &o;
    t.text = l->text;
    t.bold = l->bold;
    t.color = l->color;
    t.outline = l->outline;
    t.rect = rectOf(o);
    t.box = textBox(*l);
    t.pixelSize = pixelSizeOf(*l, true);
    t.ownPixelSize = pixelSizeOf(*l, false);
    t.height = t.pixelSize * toHeight;
    texts.push_back(t);
  }
  // A label with links is drawn piece by piece, each where its layout puts it.
  if (const RichLabel* rich = o.get<RichLabel>(); rich && rich->enabled) {
    const float pixelSize = rich->fontSize * o.get<RectTransform>()->canvasScale().y / canvas_->unitsPerPixel();
    for (const RichLabel::Run& run : rich->layout()) {
      const glm::vec4 color = run.link >= 0 ? rich->linkColor : rich->color;
      if (run.text.empty() || color.a <= 0.0f) continue;
      ShownText t;
      t.object = &o;
      t.text = run.text;
      t.bold = rich->bold;
      t.color = color;
      t.rect = rectOf(o);
      const ScreenBox at{canvas_->canvasToScreen(run.rect.min), canvas_->canvasToScreen(run.rect.max)};
      // The run's rectangle already holds its place in the line, so the piece starts at its left
      // edge whatever the alignment. Pieces are never shrunk, which is why both sizes are the same
      // below.
      t.box = placed(at, run.text, rich->bold, pixelSize, Label::Align::Left);
      t.pixelSize = t.ownPixelSize = pixelSize;
      t.height = pixelSize * toHeight;
      texts.push_back(t);
    }
  }
}

std::vector<const Object*> InterfaceFit::drawOrder() const {
  std::vector<const Object*> order;
  if (canvas_) addDrawOrder(canvas_->object(), order);
  return order;
}

// One picture must hide the whole box alone; two that each hide half do not count. Children come
// later in the order than their parent, so a child's picture can cover it too.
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
    const Object& o = *order[at];
    if (root && !under(o, *root)) continue;
    const ScreenBox visible = visiblePart(o);
    if (visible.empty()) continue;
    std::vector<ShownText> found;
    addTexts(o, found);
    for (ShownText& t : found) {
      // The visible part lies within the label's rectangle, so text sticking out of that is cut
      // off here and shows only in box. The cut may come out empty and the text still be listed,
      // so users of shown must test for that.
      t.shown = t.box.cut(visible);
      if (!covered(t.shown, order, at)) texts.push_back(std::move(t));
    }
  }
  return texts;
}

std::string InterfaceFit::nameOf(const ShownText& t) const {
  const Object* parent = t.object->parent();
  return fmt::format("\"{}\" in {}{}", t.text, t.object->name, parent ? " under " + parent->name : "");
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
    // A covered button is still reported when it is off the screen, but texts need not keep clear
    // of it.
    if (!covered(box, order, at)) buttons.push_back(&b->object());
  }

  const auto texts = shownTexts(root);
  for (size_t i = 0; i < texts.size(); ++i) {
    const ShownText& t = texts[i];
    const std::string what = nameOf(t);
    // Adds up what sticks out on both sides: a centred text from 90 to 210 in a rectangle from 100
    // to 200 overflows by 20. Up to one pixel is let pass.
    const float over = std::max(t.rect.lo.x - t.box.lo.x, 0.0f) + std::max(t.box.hi.x - t.rect.hi.x, 0.0f);
    if (over > 1.0f) out.push_back(fmt::format("{} overflows by {:.1f} px", what, over));
    if (!t.shown.empty() && (t.shown.lo.x < -1.0f || t.shown.hi.x > screen.hi.x + 1.0f || t.shown.lo.y < -1.0f ||
                             t.shown.hi.y > screen.hi.y + 1.0f))
      out.push_back(fmt::format("{} runs off the screen", what));
    // The pieces of one label with links lie where its own layout sets them.
    for (size_t j = 0; j < i; ++j)
      if (texts[j].object != t.object && !t.shown.empty() && !texts[j].shown.empty() &&
          !t.shown.cut(texts[j].shown).empty())
        out.push_back(fmt::format("{} overlaps {}", what, nameOf(texts[j])));
    // A button's own caption lies under it in the tree and is meant to be on it, so only texts
    // from elsewhere are reported.
    for (const Object* button : buttons)
      if (!under(*t.object, *button) && !t.shown.cut(visiblePart(*button)).empty())
        out.push_back(fmt::format("{} runs under the button {}", what, button->name));
    // An icon beside the text, such as the coin before an amount; a picture much taller than the text is a
    // backdrop it sits on, such as a button's ring.
    const Object* parent = t.object->parent();
    if (!parent) continue;
    for (const Transform* sibling : parent->transform.children()) {
      const Object& icon = sibling->object();
      const Image* picture = icon.get<Image>();
      // Buttons are skipped because the loop above has already checked them, and pictures without
      // a sprite name are not taken for icons.
      if (!picture || picture->sprite.empty() || !icon.activeInHierarchy() || icon.get<Button>()) continue;
      const ScreenBox iconBox = visiblePart(icon);
      if (iconBox.size().y > 2.0f * t.box.size().y) continue;
      const ScreenBox into = t.shown.cut(iconBox);
      if (!into.empty())
        out.push_back(fmt::format("{} runs into {} by {:.1f} x {:.1f} px", what, icon.name, into.size().x,
                                  into.size().y));
    }
  }
  return out;
}

double InterfaceFit::worstContrast(const ShownText& t, const RgbaImage& behind) const {
  const glm::dvec3 ink(t.color);
  // With a solid rim the ink is judged against the rim alone, and the frame behind is not read at
  // all.
  if (t.outline.a >= 1.0f) return contrastRatio(ink, glm::dvec3(t.outline));
  const ScreenBox box = t.shown.cut({glm::vec2(0.0f), glm::vec2(behind.size)});
  const bool solid = t.color.a >= 1.0f;
  const double inkLuminance = luminanceOf(ink);
  std::vector<double> contrasts;
  // Only pixels wholly inside the box are read: an edge pair of 10.2 and 20.7 gives rows 11 to 19.
  for (int y = static_cast<int>(std::ceil(box.lo.y)); y < static_cast<int>(box.hi.y); ++y)
    for (int x = static_cast<int>(std::ceil(box.lo.x)); x < static_cast<int>(box.hi.x); ++x) {
      const glm::u8vec4 under = behind.at(x, y);
      // A see-through ink lies over what is behind it.
      const double inked =
          solid ? inkLuminance : luminanceOf(glm::mix(glm::dvec3(glm::vec3(under)) / 255.0, ink, double(t.color.a)));
      contrasts.push_back(ratioOf(inked, luminanceOf(under)));
    }
  if (contrasts.empty()) return 21.0;
  // With 1000 pixels this is index 20, so the 20 lowest contrasts are passed over and the next one
  // counts. Below 50 pixels the index is 0 and the very worst is taken. A full sort is not needed
  // for one rank.
  const auto worst = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 50);
  std::nth_element(contrasts.begin(), worst, contrasts.end());
  return *worst;
}

std::vector<std::string> InterfaceFit::readingProblems(const RgbaImage& withoutText, const Object* root) const {
  std::vector<std::string> out;
  if (!canvas_) return out;
  for (const ShownText& t : shownTexts(root)) {
    if (t.height < rules_.minHeight - 0.01f)
      out.push_back(fmt::format("{} is {:.1f} px high, below {:.0f}", nameOf(t), t.height, rules_.minHeight));
    // With the default rules a text 24 high needs only 3:1 and a smaller one 4.5:1. The 0.01 keeps
    // float noise from moving a text across the limit.
    const double needed = t.height >= rules_.largeHeight - 0.01f ? rules_.largeContrast : rules_.contrast;
    const double worst = worstContrast(t, withoutText);
    if (worst < needed)
      out.push_back(fmt::format("{} has a contrast of {:.2f}:1, below {}:1", nameOf(t), worst, needed));
  }
  return out;
}

std::vector<std::string> InterfaceFit::targetProblems(float cssPixel, TargetRules rules, const Object* root) const {
  std::vector<std::string> out;
  if (!canvas_) return out;
  // The shown buttons, each with its whole rectangle, which a thumb may press even where a list's mask cuts it.
  struct Target {
    const Object* object;
    ScreenBox box;
  };
  std::vector<Target> targets;
  const auto order = drawOrder();
  for (size_t at = 0; at < order.size(); ++at) {
    const Button* b = order[at]->get<Button>();
    if (!b || !b->enabled || (root && !under(b->object(), *root))) continue;
    const ScreenBox visible = visiblePart(b->object());
    if (visible.empty() || covered(visible, order, at)) continue;
    targets.push_back({&b->object(), rectOf(b->object())});
  }
  // Keeps the divisions below finite when cssPixel is zero or negative.
  const float px = std::max(cssPixel, 0.01f);
  for (size_t i = 0; i < targets.size(); ++i) {
    const Target& t = targets[i];
    const glm::vec2 side = t.box.size() / px;
    if (std::min(side.x, side.y) < rules.minSide - 0.05f)
      out.push_back(fmt::format("the button {} is {:.1f} x {:.1f} CSS px, below {:.0f}", t.object->name, side.x,
                                side.y, rules.minSide));
    for (size_t j = 0; j < i; ++j) {
      const Target& o = targets[j];
      // A button inside another shares its press.
      if (under(*t.object, *o.object) || under(*o.object, *t.object)) continue;
      // On an axis where the boxes overlap the distance is 0, so diagonal neighbours are measured
      // corner to corner: 12 and 16 screen pixels apart at 2 per CSS pixel gives 6 and 8, a gap of
      // 10.
      const glm::vec2 apart = glm::max(glm::max(o.box.lo - t.box.hi, t.box.lo - o.box.hi), glm::vec2(0.0f)) / px;
      const float gap = glm::length(apart);
      if (gap < rules.minGap - 0.05f)
        out.push_back(fmt::format("the buttons {} and {} are {:.1f} CSS px apart, below {:.0f}", t.object->name,
                                  o.object->name, gap, rules.minGap));
    }
  }
  return out;
}

RgbaImage InterfaceFit::drawnWithoutText(const Scene& scene, const std::function<RgbaImage()>& draw) {
  std::vector<Component*> hidden;
  for (Label* l : scene.findComponents<Label>()) hidden.push_back(l);
  for (RichLabel* l : scene.findComponents<RichLabel>()) hidden.push_back(l);
  // Labels that were already off must leave the list, or the loop after the draw would switch them
  // on.
  std::erase_if(hidden, [](const Component* c) { return !c->enabled; });
  for (Component* c : hidden) c->enabled = false;
  RgbaImage image = draw();
  for (Component* c : hidden) c->enabled = true;
  return image;
}

}  // namespace rc
