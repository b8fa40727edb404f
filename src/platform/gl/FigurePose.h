#pragma once
// The boxes of a walking figure, posed from the gait of its animation state.
#include <glm/glm.hpp>
#include <vector>
#include "platform/render/Artwork.h"
#include "platform/render/RenderComponents.h"

namespace rc {

// One box of the figure: the matrix of a unit box in the figure's space, and its colour.
struct FigurePart {
  glm::mat4 matrix;
  glm::vec4 color;
};

// Swing of the legs in degrees at a moment of a gait; 0 for a gait that stands.
float figureSwing(const Gait& gait, float stateTime);

// Legs, body, arms and head; feet at y = 0, facing +z, scaled to the figure's height.
std::vector<FigurePart> poseFigure(const FigureRenderer& figure, const Gait& gait, float stateTime);

}  // namespace rc
