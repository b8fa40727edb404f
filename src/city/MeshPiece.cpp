/*
 * Builds shapes out of single-renderer child objects: rgb scales channels from 0-255 to 0-1 with
 * full alpha, and piece spawns, places and colours one.
 */
#include "city/MeshPiece.h"

glm::vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

rc::Object& piece(rc::Scene& scene, rc::Object& parent, const char* name, rc::MeshRenderer::Shape shape, glm::vec3 at,
                  glm::vec3 size, glm::vec4 color) {
  rc::Object& o = scene.spawn(name, &parent.transform);
  o.transform.localPosition = at;
  auto& mesh = o.add<rc::MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  mesh.color = color;
  return o;
}
