#include "city/StreetOutlines.h"

#include <algorithm>
#include <cmath>

namespace {

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

struct Box {
  glm::vec2 lo{1e9f}, hi{-1e9f};
};

Box boxOf(const Outline& o) {
  Box b;
  for (glm::vec2 c : o) b.lo = glm::min(b.lo, c), b.hi = glm::max(b.hi, c);
  return b;
}

// The part of o on the left of the line from a to b, or on it.
Outline keepLeft(const Outline& o, glm::vec2 a, glm::vec2 b) {
  Outline out;
  const auto side = [&](glm::vec2 p) { return cross(b - a, p - a); };
  for (size_t i = 0; i < o.size(); ++i) {
    const glm::vec2 p = o[i], q = o[(i + 1) % o.size()];
    const float sp = side(p), sq = side(q);
    if (sp >= 0.0f) out.push_back(p);
    if ((sp >= 0.0f) != (sq >= 0.0f)) out.push_back(p + (q - p) * (sp / (sp - sq)));
  }
  // Corners that clipping lands on twice.
  Outline kept;
  for (glm::vec2 c : out)
    if (kept.empty() || glm::distance(c, kept.back()) > 1e-5f) kept.push_back(c);
  while (kept.size() > 1 && glm::distance(kept.front(), kept.back()) <= 1e-5f) kept.pop_back();
  return kept;
}

// The parts of piece outside cut, as convex outlines: what lies beyond each edge of cut in turn.
std::vector<Outline> subtract(const Outline& piece, const Outline& cut) {
  const Box p = boxOf(piece), c = boxOf(cut);
  if (p.hi.x <= c.lo.x || c.hi.x <= p.lo.x || p.hi.y <= c.lo.y || c.hi.y <= p.lo.y) return {piece};
  std::vector<Outline> out;
  Outline rest = piece;
  for (size_t i = 0; i < cut.size() && rest.size() >= 3; ++i) {
    const glm::vec2 a = cut[i], b = cut[(i + 1) % cut.size()];
    Outline beyond = keepLeft(rest, b, a);
    if (beyond.size() >= 3 && outlineArea(beyond) > 1e-6f) out.push_back(std::move(beyond));
    rest = keepLeft(rest, a, b);
  }
  return out;
}

// Too small or too thin to show as a piece of sidewalk.
bool sliver(const Outline& o) {
  float longest = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) longest = std::max(longest, glm::distance(o[i], o[(i + 1) % o.size()]));
  const float area = outlineArea(o);
  return area < 1e-3f || area < 0.012f * longest;
}

// The convex hull of points, its corners running so that its area is positive.
Outline hull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Outline h(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(h[k - 1] - h[k - 2], points[i] - h[k - 2]) <= 0.0f) --k;
    h[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(h[k - 1] - h[k - 2], points[i] - h[k - 2]) <= 0.0f) --k;
    h[k++] = points[i];
  }
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// The ground on a grid, each cell marked where its centre lies on asphalt.
struct PavedGrid {
  static constexpr float cell = 0.05f;
  glm::vec2 origin;
  glm::ivec2 size;
  std::vector<unsigned char> paved;

  glm::vec2 centre(int x, int y) const { return origin + (glm::vec2(x, y) + 0.5f) * cell; }

  // Marks the cells of one convex outline row by row, between where the row's centre line enters and leaves it.
  void mark(const Outline& o) {
    const Box b = boxOf(o);
    const int from = std::max(0, static_cast<int>((b.lo.y - origin.y) / cell)),
              to = std::min(size.y - 1, static_cast<int>((b.hi.y - origin.y) / cell));
    for (int y = from; y <= to; ++y) {
      const float z = centre(0, y).y;
      float lo = 1e9f, hi = -1e9f;
      for (size_t i = 0; i < o.size(); ++i) {
        const glm::vec2 p = o[i], q = o[(i + 1) % o.size()];
        if ((p.y <= z) == (q.y <= z)) continue;
        const float x = p.x + (q.x - p.x) * (z - p.y) / (q.y - p.y);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
      const int x0 = std::max(0, static_cast<int>(std::ceil((lo - origin.x) / cell - 0.5f))),
                x1 = std::min(size.x - 1, static_cast<int>(std::floor((hi - origin.x) / cell - 0.5f)));
      for (int x = x0; x <= x1; ++x) paved[static_cast<size_t>(y * size.x + x)] = 1;
    }
  }
};

// An outline over a patch of cells that reaches a cell beyond it all round, with few corners: the hull's long
// edges, pushed out, and a box around it where they leave a corner open.
Outline coverOf(const std::vector<glm::vec2>& centres) {
  std::vector<glm::vec2> corners;
  for (glm::vec2 c : centres)
    for (glm::vec2 d : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      corners.push_back(c + d * PavedGrid::cell);
  const Outline h = hull(corners);
  const Box b = boxOf(h);
  const glm::vec2 lo = b.lo - PavedGrid::cell, hi = b.hi + PavedGrid::cell;
  Outline cover = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (size_t i = 0; i < h.size(); ++i) {
    const glm::vec2 a = h[i], e = h[(i + 1) % h.size()] - a;
    if (glm::length(e) < 0.25f) continue;
    const glm::vec2 out = glm::normalize(glm::vec2(e.y, -e.x)) * PavedGrid::cell;
    cover = keepLeft(cover, a + out, a + e + out);
  }
  return cover;
}

}  // namespace

Outline stripOutline(const LevelStrip& s) {
  const float length = glm::distance(s.a, s.b);
  if (length < 1e-4f) return {};
  const glm::vec2 along = (s.b - s.a) / length, side = glm::vec2(-along.y, along.x) * (s.width / 2.0f);
  return {s.a - side, s.b - side, s.b + side, s.a + side};
}

float outlineArea(const Outline& o) {
  float twice = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) twice += cross(o[i], o[(i + 1) % o.size()]);
  return twice / 2.0f;
}

bool insideOutline(const Outline& o, glm::vec2 p) {
  if (o.size() < 3) return false;
  for (size_t i = 0; i < o.size(); ++i)
    if (cross(o[(i + 1) % o.size()] - o[i], p - o[i]) < 0.0f) return false;
  return true;
}

std::vector<Outline> sidewalkOutlines(const LevelStrip& walk, const std::vector<Outline>& paved) {
  std::vector<Outline> pieces;
  if (Outline whole = stripOutline(walk); !whole.empty()) pieces.push_back(std::move(whole));
  for (const Outline& cut : paved) {
    std::vector<Outline> left;
    for (const Outline& piece : pieces)
      for (Outline& part : subtract(piece, cut)) left.push_back(std::move(part));
    pieces = std::move(left);
  }
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(), sliver), pieces.end());
  return pieces;
}

std::vector<Outline> closedInScraps(const std::vector<Outline>& paved, float smallest) {
  Box all;
  for (const Outline& o : paved) {
    const Box b = boxOf(o);
    all.lo = glm::min(all.lo, b.lo);
    all.hi = glm::max(all.hi, b.hi);
  }
  if (paved.empty()) return {};
  PavedGrid grid{all.lo - 1.0f, glm::ivec2((all.hi - all.lo + 2.0f) / PavedGrid::cell) + 1, {}};
  grid.paved.assign(static_cast<size_t>(grid.size.x) * static_cast<size_t>(grid.size.y), 0);
  for (const Outline& o : paved) grid.mark(o);
  // Each patch of ground is flooded from its first cell; one that reaches the grid's border is open ground.
  std::vector<Outline> scraps;
  std::vector<int> todo;
  std::vector<glm::vec2> centres;
  const size_t largest = static_cast<size_t>(smallest / (PavedGrid::cell * PavedGrid::cell));
  for (size_t start = 0; start < grid.paved.size(); ++start) {
    if (grid.paved[start]) continue;
    grid.paved[start] = 2;
    todo.assign(1, static_cast<int>(start));
    centres.clear();
    bool open = false;
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      const int x = i % grid.size.x, y = i / grid.size.x;
      if (centres.size() <= largest) centres.push_back(grid.centre(x, y));
      open = open || x == 0 || y == 0 || x == grid.size.x - 1 || y == grid.size.y - 1;
      for (const int j : {x > 0 ? i - 1 : -1, x + 1 < grid.size.x ? i + 1 : -1, y > 0 ? i - grid.size.x : -1,
                          y + 1 < grid.size.y ? i + grid.size.x : -1})
        if (j >= 0 && !grid.paved[static_cast<size_t>(j)]) {
          grid.paved[static_cast<size_t>(j)] = 2;
          todo.push_back(j);
        }
    }
    if (!open && centres.size() <= largest) scraps.push_back(coverOf(centres));
  }
  return scraps;
}
