// Plane geometry on the ground (x, z) shared by the generator and the checks.
#pragma once

#include <vector>

namespace citygen {

// A point or vector on the ground plane.
struct Vec2 {
    double x = 0;
    double z = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.z + b.z}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.z - b.z}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.z * s}; }
double dot(Vec2 a, Vec2 b);
double length(Vec2 a);
double distance(Vec2 a, Vec2 b);

// A straight strip: the rectangle of the given width centred on segment a-b (no extension past the ends).
// Roads, parking lanes and sidewalks are strips.
struct Strip {
    Vec2 a;
    Vec2 b;
    double width = 0;
};

// An axis-aligned rectangle (building lots, the ground).
struct Box {
    Vec2 min;
    Vec2 max;
};

// The four corners of a strip.
std::vector<Vec2> stripCorners(const Strip& s);

// True when p lies in the strip grown by tol on every side.
bool stripContains(const Strip& strip, Vec2 p, double tol);

// True when the strip (grown by margin) and the box overlap with positive area.
bool stripOverlapsBox(const Strip& strip, const Box& box, double margin);

// How deep two strips, each grown by margin on every side (shrunk where it is negative), overlap: the shortest move
// that would part them; 0 when they are apart or only touch.
double stripsOverlapDepth(const Strip& p, const Strip& q, double margin);

// True when segment a-b meets the interior of the box shrunk by tol.
bool segmentCrossesBox(Vec2 a, Vec2 b, const Box& box, double tol);

// True when the two boxes, each grown by margin/2, overlap.
bool boxesOverlap(const Box& p, const Box& q, double margin);

// True when every point of segment a-b (sampled every `step` units) lies in some strip grown by tol.
bool segmentCovered(Vec2 a, Vec2 b, const std::vector<Strip>& strips, double tol, double step);

}  // namespace citygen
