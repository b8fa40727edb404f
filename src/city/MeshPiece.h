#pragma once
// Small helpers the city's scenery, fog and car bodies build their shapes with.
#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/render/RenderComponents.h"

// An opaque colour from 8-bit channels.
glm::vec4 rgb(int r, int g, int b);
// A child of parent carrying one flat-coloured shape of the given size at a local position.
rc::Object& piece(rc::Scene& scene, rc::Object& parent, const char* name, rc::MeshRenderer::Shape shape, glm::vec3 at,
                  glm::vec3 size, glm::vec4 color);
