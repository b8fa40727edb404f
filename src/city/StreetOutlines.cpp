#include "city/StreetOutlines.h"

#include <algorithm>
#include <cmath>

namespace {

// Positive where b turns left from a.
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The corners of a box along the axes; empty until something is put in it.
struct Box {
  glm::vec2 lo{1e9f}, hi{-1e9f};
};

// The box around an outline.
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

// The rows the ground is scanned along, apart by less than the smallest hole a player could make out up close.
constexpr float rowStep = 0.02f;
// How far a scrap's paving reaches under the asphalt round it, well past what the rows may miss.
constexpr float reach = 0.05f;

// A stretch of ground off the asphalt along one row; an open one runs out past every road.
struct Run {
  float lo, hi;
  float z;
  bool open;
};

// The stretches of asphalt along the line at height z, merged where they meet.
std::vector<glm::vec2> pavedAlong(const std::vector<Outline>& paved, const std::vector<Box>& boxes, float z) {
  std::vector<glm::vec2> spans;
  for (size_t k = 0; k < paved.size(); ++k) {
    if (z < boxes[k].lo.y || z > boxes[k].hi.y) continue;
    const Outline& o = paved[k];
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 0; i < o.size(); ++i) {
      const glm::vec2 p = o[i], q = o[(i + 1) % o.size()];
      if ((p.y <= z) == (q.y <= z)) continue;
      const float x = p.x + (q.x - p.x) * (z - p.y) / (q.y - p.y);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    if (lo < hi) spans.push_back({lo, hi});
  }
  std::sort(spans.begin(), spans.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
  std::vector<glm::vec2> merged;
  for (glm::vec2 s : spans)
    if (!merged.empty() && s.x <= merged.back().y)
      merged.back().y = std::max(merged.back().y, s.y);
    else
      merged.push_back(s);
  return merged;
}

// The root of a run's group, halving the path on the way.
size_t rootOf(std::vector<size_t>& parent, size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// An outline over a patch of runs that reaches under the asphalt round it, with few corners: the hull's long
// edges pushed out, and a box around it where they leave a corner open.
Outline coverOf(const std::vector<Run>& runs) {
  std::vector<glm::vec2> corners;
  for (const Run& r : runs)
    for (float x : {r.lo, r.hi})
      for (float z : {r.z - rowStep / 2.0f, r.z + rowStep / 2.0f}) corners.push_back({x, z});
  const Outline h = hull(corners);
  const Box b = boxOf(h);
  const glm::vec2 lo = b.lo - reach, hi = b.hi + reach;
  Outline cover = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (size_t i = 0; i < h.size(); ++i) {
    const glm::vec2 a = h[i], e = h[(i + 1) % h.size()] - a;
    if (glm::length(e) < 0.25f) continue;
    const glm::vec2 out = glm::normalize(glm::vec2(e.y, -e.x)) * reach;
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
  if (paved.empty()) return {};
  Box all;
  std::vector<Box> boxes;
  for (const Outline& o : paved) {
    boxes.push_back(boxOf(o));
    all.lo = glm::min(all.lo, boxes.back().lo);
    all.hi = glm::max(all.hi, boxes.back().hi);
  }
  // The ground off the asphalt, row by row; the first and last rows lie past every road.
  std::vector<Run> runs;
  std::vector<size_t> rowStart;
  const int rows = static_cast<int>((all.hi.y - all.lo.y) / rowStep) + 3;
  for (int row = 0; row < rows; ++row) {
    rowStart.push_back(runs.size());
    const float z = all.lo.y + (static_cast<float>(row) - 1.0f) * rowStep;
    const bool edge = row == 0 || row == rows - 1;
    float from = all.lo.x - 1.0f;
    bool first = true;
    for (glm::vec2 span : pavedAlong(paved, boxes, z)) {
      runs.push_back({from, span.x, z, edge || first});
      from = span.y;
      first = false;
    }
    runs.push_back({from, all.hi.x + 1.0f, z, true});
  }
  rowStart.push_back(runs.size());
  // Runs of neighbouring rows that overlap belong to one patch of ground.
  std::vector<size_t> parent(runs.size());
  for (size_t i = 0; i < parent.size(); ++i) parent[i] = i;
  for (int row = 0; row + 1 < rows; ++row) {
    size_t i = rowStart[row], j = rowStart[row + 1];
    while (i < rowStart[row + 1] && j < rowStart[row + 2]) {
      if (std::min(runs[i].hi, runs[j].hi) > std::max(runs[i].lo, runs[j].lo))
        parent[rootOf(parent, i)] = rootOf(parent, j);
      if (runs[i].hi < runs[j].hi)
        ++i;
      else
        ++j;
    }
  }
  std::vector<float> area(runs.size(), 0.0f);
  std::vector<char> open(runs.size(), 0);
  for (size_t i = 0; i < runs.size(); ++i) {
    const size_t root = rootOf(parent, i);
    area[root] += (runs[i].hi - runs[i].lo) * rowStep;
    open[root] = open[root] || runs[i].open;
  }
  // A seam where two pieces of asphalt only just meet is no patch of ground.
  std::vector<std::vector<Run>> patches(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    const size_t root = rootOf(parent, i);
    if (!open[root] && area[root] < smallest && area[root] > 1e-4f) patches[root].push_back(runs[i]);
  }
  std::vector<Outline> scraps;
  for (const auto& patch : patches)
    if (!patch.empty()) scraps.push_back(coverOf(patch));
  return scraps;
}
