#pragma once
// Triangle lists of the unit shapes a mesh renderer names, built once on the CPU.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>
#include "platform/render/RenderComponents.h"

namespace rc {

// Corners of the triangles of a unit shape (within -0.5..0.5 on every axis), each triangle wound so that
// cross(b - a, c - a) points out of the shape. The quad and the triangle lie in the xz plane and face +y.
// Coarse round shapes have fewer sides, for shapes a few pixels wide and for shadows.
std::vector<glm::vec3> unitShape(MeshRenderer::Shape shape, bool coarse = false);

// Triangles with each shared corner stored once, so the GL shades it once.
struct IndexedShape {
  std::vector<glm::vec3> positions;
  std::vector<uint16_t> indices;
};
IndexedShape indexShape(const std::vector<glm::vec3>& corners);

}  // namespace rc
