/*
 * Computes the corner lists of the unit shapes and folds repeated corners into an index list.
 * unitShape picks a builder by shape; the solid ones pass their faces through ConvexBuilder, which
 * settles the winding, so they may list corners in either direction. The flat quad and triangle
 * have no inside to test against and are written in their final order. indexShape is a separate
 * step on any such list.
 */
#include "platform/gl/ShapeGeometry.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace rc {

namespace {

constexpr float pi = 3.14159265f;
constexpr int fineSegments = 12;
constexpr int coarseSegments = 8;

// Collects triangles of a convex shape, turning each to face away from a point inside it.
class ConvexBuilder {
public:
  // The point must lie strictly inside: on the plane of a face the test below gives zero and
  // cannot tell which way is out.
  explicit ConvexBuilder(glm::vec3 inside) : inside_(inside) {}
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.0f - inside_) < 0.0f) std::swap(b, c);
    corners.insert(corners.end(), {a, b, c});
  }
  // The corners must follow the outline, either way round, because the face is split along a to c.
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  std::vector<glm::vec3> corners;

private:
  glm::vec3 inside_;
};

// i may equal segments to close the ring. The angle is then a full turn, whose sine is not exactly
// 0 in floats, so that corner can differ slightly from the first.
glm::vec3 ringPoint(int i, int segments, float radius, float y) {
  const float a = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

std::vector<glm::vec3> box() {
  ConvexBuilder b(glm::vec3(0.0f));
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-h, h}) {
      glm::vec3 p[4];
      const glm::vec2 square[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
      for (int i = 0; i < 4; ++i) {
        // For axis 1 and side 0.5 this sets y = 0.5, z from square.x and x from square.y: the top
        // face.
        p[i][axis] = side;
        p[i][(axis + 1) % 3] = square[i].x;
        p[i][(axis + 2) % 3] = square[i].y;
      }
      b.quad(p[0], p[1], p[2], p[3]);
    }
  }
  return b.corners;
}

std::vector<glm::vec3> cylinder(int segments) {
  ConvexBuilder b(glm::vec3(0.0f));
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 lo0 = ringPoint(i, segments, 0.5f, -0.5f), lo1 = ringPoint(i + 1, segments, 0.5f, -0.5f);
    const glm::vec3 hi0 = ringPoint(i, segments, 0.5f, 0.5f), hi1 = ringPoint(i + 1, segments, 0.5f, 0.5f);
    b.quad(lo0, lo1, hi1, hi0);
    b.triangle({0, 0.5f, 0}, hi0, hi1);
    b.triangle({0, -0.5f, 0}, lo0, lo1);
  }
  return b.corners;
}

std::vector<glm::vec3> cone(int segments) {
  // The origin would do as well, but this point is the cone's centre of mass, a quarter of the
  // height above the base.
  ConvexBuilder b(glm::vec3(0.0f, -0.25f, 0.0f));
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 p0 = ringPoint(i, segments, 0.5f, -0.5f), p1 = ringPoint(i + 1, segments, 0.5f, -0.5f);
    b.triangle({0, 0.5f, 0}, p0, p1);
    b.triangle({0, -0.5f, 0}, p0, p1);
  }
  return b.corners;
}

std::vector<glm::vec3> sphere(int segments) {
  ConvexBuilder b(glm::vec3(0.0f));
  // 12 segments give 6 bands from pole to pole, 8 give 4.
  const int rings = segments / 2;
  auto point = [&](int ring, int segment) {
    const float polar = pi * static_cast<float>(ring) / static_cast<float>(rings);
    const glm::vec3 p = ringPoint(segment, segments, 0.5f * std::sin(polar), 0.5f * std::cos(polar));
    return p;
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 a = point(r, s), c = point(r + 1, s + 1);
      // At a pole all points of the ring coincide, so one triangle of each patch would have no
      // area. The first and last bands leave it out: 12 segments give 12 * (6 * 2 - 2) = 120
      // triangles.
      if (r > 0) b.triangle(a, point(r, s + 1), c);
      if (r < rings - 1) b.triangle(a, c, point(r + 1, s));
    }
  }
  return b.corners;
}

// A ramp: full along x, rising from the front (z = -0.5) to the top of the back (z = +0.5).
std::vector<glm::vec3> wedge() {
  // The middle of the triangular side: y is (-0.5 - 0.5 + 0.5) / 3 and z the opposite. The origin
  // lies on the slope itself and could not settle its winding.
  ConvexBuilder b(glm::vec3(0.0f, -1.0f / 6.0f, 1.0f / 6.0f));
  const float h = 0.5f;
  const glm::vec3 lf{-h, -h, -h}, rf{h, -h, -h}, lb{-h, -h, h}, rb{h, -h, h}, lt{-h, h, h}, rt{h, h, h};
  b.quad(lf, rf, rb, lb);  // bottom
  b.quad(lb, rb, rt, lt);  // back
  b.quad(lf, rf, rt, lt);  // slope
  b.triangle(lf, lb, lt);
  b.triangle(rf, rb, rt);
  return b.corners;
}

std::vector<glm::vec3> quad() {
  const float h = 0.5f;
  return {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {-h, 0, -h}, {h, 0, h}, {h, 0, -h}};
}

std::vector<glm::vec3> triangle() {
  const float h = 0.5f;
  return {{-h, 0, -h}, {-h, 0, h}, {h, 0, -h}};
}

}  // namespace

std::vector<glm::vec3> unitShape(MeshRenderer::Shape shape, bool coarse) {
  const int segments = coarse ? coarseSegments : fineSegments;
  switch (shape) {
    case MeshRenderer::Shape::Box:
      return box();
    case MeshRenderer::Shape::Cylinder:
      return cylinder(segments);
    case MeshRenderer::Shape::Sphere:
      return sphere(segments);
    case MeshRenderer::Shape::Cone:
      return cone(segments);
    case MeshRenderer::Shape::Wedge:
      return wedge();
    case MeshRenderer::Shape::Quad:
      return quad();
    case MeshRenderer::Shape::Triangle:
      return triangle();
  }
  // Reached only by a value outside the enum.
  return box();
}

// A box's 36 corners become 8 positions and 36 indices. Sharing corners between faces is fine
// because only positions are stored, no normals.
IndexedShape indexShape(const std::vector<glm::vec3>& corners) {
  IndexedShape shape;
  std::map<std::tuple<float, float, float>, uint16_t> seen;
  for (const glm::vec3& c : corners) {
    // Corners meet exactly where they are computed alike; tiny differences just keep two copies.
    const auto key = std::make_tuple(c.x, c.y, c.z);
    auto it = seen.find(key);
    if (it == seen.end()) {
      // The size is read before the push, so it is the new corner's own index. 16 bits allow 65536
      // distinct corners, and beyond that the index would wrap.
      it = seen.emplace(key, static_cast<uint16_t>(shape.positions.size())).first;
      shape.positions.push_back(c);
    }
    shape.indices.push_back(it->second);
  }
  return shape;
}

}  // namespace rc
