/*
 * Answers overlap, containment and crossing questions for strips, boxes and segments on the ground
 * plane. Strip tests first derive a unit vector along the strip and its normal, then work with
 * projections on such axes, so the results are plain distances. Shapes that only touch count as
 * apart in the overlap and crossing tests, while the containment tests include the border and
 * widen it by a tolerance. The functions keep no state and can be called in any order.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace citygen {

double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.z * b.z; }
double length(Vec2 a) { return std::sqrt(dot(a, a)); }
double distance(Vec2 a, Vec2 b) { return length(a - b); }

namespace {

// The strip's corner points, grown by margin on every side.
void stripCorners(const Strip& strip, double margin, Vec2 out[4]) {
    const Vec2 d = strip.b - strip.a;
    const double len = length(d);
    // A strip of zero length has no direction, so the x axis stands in and the division by zero is
    // avoided.
    const Vec2 u = len > 0 ? d * (1.0 / len) : Vec2{1, 0};
    const Vec2 n{-u.z, u.x};
    const double h = strip.width / 2 + margin;
    // The margin lengthens both ends here and widens both sides through h. From (0,0) to (10,0)
    // with width 4 and margin 1, h is 3 and the corners are (-1,3), (11,3), (11,-3) and (-1,-3).
    const Vec2 a = strip.a - u * margin, b = strip.b + u * margin;
    out[0] = a + n * h;
    out[1] = b + n * h;
    out[2] = b - n * h;
    out[3] = a - n * h;
}

// Projects points onto an axis and reports whether the two intervals are separated.
bool separated(const Vec2* p, int np, const Vec2* q, int nq, Vec2 axis) {
    double pmin = 1e300, pmax = -1e300, qmin = 1e300, qmax = -1e300;
    for (int i = 0; i < np; ++i) {
        pmin = std::min(pmin, dot(p[i], axis));
        pmax = std::max(pmax, dot(p[i], axis));
    }
    for (int i = 0; i < nq; ++i) {
        qmin = std::min(qmin, dot(q[i], axis));
        qmax = std::max(qmax, dot(q[i], axis));
    }
    // Intervals that share just an end point count as separated, so touching shapes don't overlap.
    return pmax <= qmin || qmax <= pmin;
}

}  // namespace

// The order is both corners at a, then both at b, which is not a walk around the outline as in the
// helper above.
std::vector<Vec2> stripCorners(const Strip& s) {
    const Vec2 d = s.b - s.a;
    const double len = length(d);
    const Vec2 u = len > 0 ? d * (1.0 / len) : Vec2{1, 0};
    const Vec2 n = Vec2{-u.z, u.x} * (s.width / 2);
    return {s.a + n, s.a - n, s.b + n, s.b - n};
}

bool stripContains(const Strip& strip, Vec2 p, double tol) {
    const Vec2 d = strip.b - strip.a;
    const double len = length(d);
    // Without a direction the strip is taken as an axis-aligned square around its point, with the
    // strip's width as its side.
    if (len == 0) return std::fabs(p.x - strip.a.x) <= strip.width / 2 + tol &&
                         std::fabs(p.z - strip.a.z) <= strip.width / 2 + tol;
    const Vec2 u = d * (1.0 / len);
    const Vec2 r = p - strip.a;
    const double along = dot(r, u);
    // Projects on the normal; the absolute value treats both sides of the centre line alike.
    const double across = std::fabs(r.x * -u.z + r.z * u.x);
    return along >= -tol && along <= len + tol && across <= strip.width / 2 + tol;
}

bool stripOverlapsBox(const Strip& strip, const Box& box, double margin) {
    Vec2 s[4];
    stripCorners(strip, margin, s);
    const Vec2 b[4] = {box.min, {box.max.x, box.min.z}, box.max, {box.min.x, box.max.z}};
    const Vec2 d = strip.b - strip.a;
    const double len = length(d);
    const Vec2 u = len > 0 ? d * (1.0 / len) : Vec2{1, 0};
    // Two convex shapes are apart exactly when some edge normal separates them, so the two box
    // axes and the two strip axes are enough.
    const Vec2 axes[4] = {{1, 0}, {0, 1}, u, {-u.z, u.x}};
    for (const Vec2& axis : axes) {
        if (separated(s, 4, b, 4, axis)) return false;
    }
    return true;
}

double stripsOverlapDepth(const Strip& p, const Strip& q, double margin) {
    Vec2 pc[4], qc[4];
    stripCorners(p, margin, pc);
    stripCorners(q, margin, qc);
    // Two rectangles overlap by the least overlap of their projections on their four edge directions.
    double depth = 1e300;
    for (const Strip* s : {&p, &q}) {
        const Vec2 d = s->b - s->a;
        const double len = length(d);
        const Vec2 u = len > 0 ? d * (1.0 / len) : Vec2{1, 0};
        for (const Vec2 axis : {u, Vec2{-u.z, u.x}}) {
            double pmin = 1e300, pmax = -1e300, qmin = 1e300, qmax = -1e300;
            for (int i = 0; i < 4; ++i) {
                pmin = std::min(pmin, dot(pc[i], axis));
                pmax = std::max(pmax, dot(pc[i], axis));
                qmin = std::min(qmin, dot(qc[i], axis));
                qmax = std::max(qmax, dot(qc[i], axis));
            }
            // The shared length of two intervals: 0..4 and 3..9 share 4 - 3 = 1. The axes have
            // unit length, so this is a real distance.
            depth = std::min(depth, std::min(pmax, qmax) - std::max(pmin, qmin));
            if (depth <= 0) return 0;
        }
    }
    return depth;
}

bool segmentCrossesBox(Vec2 a, Vec2 b, const Box& box, double tol) {
    const double minX = box.min.x + tol, maxX = box.max.x - tol;
    const double minZ = box.min.z + tol, maxZ = box.max.z - tol;
    // A tolerance that uses up the whole box leaves no interior to cross.
    if (minX >= maxX || minZ >= maxZ) return false;
    // t0..t1 is the part of the segment still inside the box, cut down by one axis at a time. From
    // (0,0) to (10,0), a box with x from 2 to 4 leaves 0.2..0.4.
    double t0 = 0, t1 = 1;
    const double d[2] = {b.x - a.x, b.z - a.z};
    const double lo[2] = {minX - a.x, minZ - a.z};
    const double hi[2] = {maxX - a.x, maxZ - a.z};
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            // The segment doesn't move on this axis, so it must start strictly inside; running
            // along the border is no crossing.
            if (lo[i] >= 0 || hi[i] <= 0) return false;
            continue;
        }
        double ta = lo[i] / d[i], tb = hi[i] / d[i];
        // A segment running towards smaller values meets the upper side first.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1) return false;
    }
    return true;
}

bool boxesOverlap(const Box& p, const Box& q, double margin) {
    // Adding the whole margin on one side of each comparison equals growing both boxes by half of
    // it: with margin 1, a gap of 0.5 overlaps and a gap of 1 doesn't.
    return p.min.x - margin < q.max.x && q.min.x - margin < p.max.x && p.min.z - margin < q.max.z &&
           q.min.z - margin < p.max.z;
}

bool segmentCovered(Vec2 a, Vec2 b, const std::vector<Strip>& strips, double tol, double step) {
    const double len = distance(a, b);
    // The step must be positive. Rounding up keeps the spacing within it: length 1 and step 0.3
    // give 4 intervals, so 5 points 0.25 apart. At least one interval keeps the division below
    // valid when a equals b.
    const int samples = std::max(1, static_cast<int>(std::ceil(len / step)));
    for (int i = 0; i <= samples; ++i) {
        const Vec2 p = a + (b - a) * (static_cast<double>(i) / samples);
        bool inside = false;
        // Each sample may lie in a different strip, so a segment can pass over a joint between
        // strips.
        for (const auto& strip : strips) {
            if (stripContains(strip, p, tol)) {
                inside = true;
                break;
            }
        }
        if (!inside) return false;
    }
    return true;
}

}  // namespace citygen
