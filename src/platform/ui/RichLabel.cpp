/*
 * Lays out text with links and finds the link under a point. pieces cuts the markup into words,
 * spaces and breaks, each with the number of its link or -1; links, shownText and layout all start
 * from that list, so they agree on the numbering. layout wraps and aligns the pieces and joins
 * them into runs, and findIntersectingLink tests a point against those runs. The work is done anew
 * on each call.
 */
#include "platform/ui/RichLabel.h"

#include "platform/core/AppContext.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace rc {

namespace {

// One word or space of the text, and the link it belongs to.
struct Piece {
  std::string text;
  int link;
  bool newline = false;
};

// Splits the markup into words, single spaces and line breaks, and collects the link ids; a malformed tag
// is shown as plain text.
std::vector<Piece> pieces(const std::string& markup, std::vector<std::string>* ids) {
  static const std::string open = "<link=\"";
  static const std::string close = "</link>";
  std::vector<Piece> out;
  int link = -1;
  int linkCount = 0;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) out.push_back({word, link});
    word.clear();
  };
  for (size_t i = 0; i < markup.size();) {
    // Links do not nest: an opening tag inside a link stays as text, as does a closing tag outside
    // one.
    if (link < 0 && markup.compare(i, open.size(), open) == 0) {
      const size_t idEnd = markup.find("\">", i + open.size());
      if (idEnd != std::string::npos) {
        // The word so far is stored before link changes, so it keeps its old number; a tag inside
        // a word therefore splits it into pieces that may wrap apart.
        flush();
        link = linkCount++;
        if (ids) ids->push_back(markup.substr(i + open.size(), idEnd - i - open.size()));
        i = idEnd + 2;
        continue;
      }
    }
    if (link >= 0 && markup.compare(i, close.size(), close) == 0) {
      flush();
      link = -1;
      i += close.size();
      continue;
    }
    const char c = markup[i++];
    if (c == ' ' || c == '\n') {
      flush();
      out.push_back({c == ' ' ? " " : "", link, c == '\n'});
      continue;
    }
    word += c;
  }
  flush();
  return out;
}

float measure(const AppContext& app, const std::string& text, float fontSize, bool bold) {
  if (app.measureText) return app.measureText(text, fontSize, bold);
  // Without a font, an average advance of the interface face.
  size_t codepoints = 0;
  // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx); four letters at size 20
  // come to 4 * 20 * 0.55 = 44.
  for (unsigned char c : text) codepoints += (c & 0xC0) != 0x80 ? 1 : 0;
  return static_cast<float>(codepoints) * fontSize * 0.55f;
}

}  // namespace

std::vector<RichLabel::Link> RichLabel::links() const {
  std::vector<std::string> ids;
  const std::vector<Piece> shown = pieces(text, &ids);
  std::vector<Link> found;
  for (const std::string& id : ids) found.push_back({id, {}});
  // Line breaks add nothing here, as their text is empty; shownText writes them out.
  for (const Piece& p : shown)
    if (p.link >= 0) found[p.link].shown += p.text;
  return found;
}

std::string RichLabel::shownText() const {
  std::string shown;
  for (const Piece& p : pieces(text, nullptr)) shown += p.newline ? "\n" : p.text;
  return shown;
}

std::vector<RichLabel::Run> RichLabel::layout() const {
  const RectTransform* rect = get<RectTransform>();
  if (!rect) return {};
  const Rect box = rect->canvasRect();
  const AppContext& context = app();
  // piece points into the list all below, which must stay unchanged while the lines are in use.
  struct Placed {
    const Piece* piece;
    float width;
  };
  // Words wrap at the rectangle's width; spaces at the ends of a line are dropped.
  const std::vector<Piece> all = pieces(text, nullptr);
  std::vector<std::vector<Placed>> lines(1);
  float used = 0.0f;
  auto trimEnd = [&] {
    while (!lines.back().empty() && lines.back().back().piece->text == " ") lines.back().pop_back();
  };
  for (const Piece& p : all) {
    const bool space = p.text == " ";
    const float w = p.newline ? 0.0f : measure(context, p.text, fontSize, bold);
    // In a box 100 wide, a word of 60, a space of 5 and a word of 50 make 115, so the second word
    // starts a new line. Testing used keeps a word wider than the box from leaving an empty line
    // before it.
    if (p.newline || (!space && used > 0.0f && used + w > box.size().x)) {
      trimEnd();
      lines.emplace_back();
      used = 0.0f;
      if (p.newline) continue;
    }
    if (space && lines.back().empty()) continue;
    lines.back().push_back({&p, w});
    used += w;
  }
  trimEnd();
  const float lineHeight = fontSize * lineSpacing;
  // Centres the block vertically: three lines of 24 start 36 above the centre and end 36 below it.
  const float top = box.center().y + lineHeight * static_cast<float>(lines.size()) * 0.5f;
  std::vector<Run> runs;
  for (size_t i = 0; i < lines.size(); ++i) {
    float lineWidth = 0.0f;
    for (const Placed& placed : lines[i]) lineWidth += placed.width;
    float x = align == Label::Align::Left    ? box.min.x
              : align == Label::Align::Right ? box.max.x - lineWidth
                                             : box.center().x - lineWidth * 0.5f;
    const float y1 = top - lineHeight * static_cast<float>(i);
    // Marks where this line's runs start, so a link wrapped over two lines gives two runs, each
    // with its own rectangle.
    const size_t first = runs.size();
    for (const Placed& placed : lines[i]) {
      // Neighbouring pieces of the same link, or of plain text, make one run.
      if (runs.size() > first && runs.back().link == placed.piece->link) {
        runs.back().text += placed.piece->text;
        runs.back().rect.max.x += placed.width;
      } else {
        runs.push_back({placed.piece->text, placed.piece->link, {{x, y1 - lineHeight}, {x + placed.width, y1}}});
      }
      x += placed.width;
    }
  }
  return runs;
}

int RichLabel::findIntersectingLink(glm::vec2 screenPoint) const {
  const Canvas* canvas = nullptr;
  // The nearest canvas is used, starting at this object; it turns the pixels into the units of the
  // runs.
  for (const Object* o = &object(); o && !canvas; o = o->parent()) canvas = o->get<Canvas>();
  if (!canvas) return -1;
  const glm::vec2 point = canvas->screenToCanvas(screenPoint);
  for (const Run& run : layout())
    if (run.link >= 0 && run.rect.contains(point)) return run.link;
  return -1;
}

}  // namespace rc
