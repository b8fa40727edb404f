/*
 * Builds a figure from six boxes, with the swing of the limbs and the bob of the whole body driven
 * by the same sine phase. Measures are fractions of the figure's height, and the lift is added to
 * every part so that they rise together.
 */
#include "platform/gl/FigurePose.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace rc {

namespace {

// Works on the box from the last step back: scale it, lower it so its top centre is the pivot,
// swing it about x, move it into place.
glm::mat4 limb(glm::vec3 pivot, float swingDegrees, glm::vec3 size) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
  m = glm::rotate(m, glm::radians(swingDegrees), glm::vec3(1, 0, 0));
  m = glm::translate(m, glm::vec3(0.0f, -size.y * 0.5f, 0.0f));
  return glm::scale(m, size);
}

glm::mat4 block(glm::vec3 center, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1.0f), center), size); }

}  // namespace

// At 2 steps per second the sine peaks at 0.25 s and returns to 0 at 0.5 s, which is one step.
float figureSwing(const Gait& gait, float stateTime) {
  return gait.amplitude * std::sin(stateTime * gait.stepsPerSecond * 3.14159265f);
}

std::vector<FigurePart> poseFigure(const FigureRenderer& figure, const Gait& gait, float stateTime) {
  const float h = figure.height;
  const float swing = figureSwing(gait, stateTime);
  const float lift = h * gait.bounce * std::abs(std::sin(stateTime * gait.stepsPerSecond * 3.14159265f));
  const float hip = h * 0.45f + lift;
  const float shoulder = h * 0.78f + lift;
  const glm::vec3 leg{h * 0.11f, h * 0.45f, h * 0.12f};
  const glm::vec3 arm{h * 0.08f, h * 0.36f, h * 0.09f};
  // Each arm swings against the leg on its own side.
  return {
      {limb({-h * 0.07f, hip, 0}, swing, leg), figure.legColor},
      {limb({h * 0.07f, hip, 0}, -swing, leg), figure.legColor},
      {block({0, h * 0.62f + lift, 0}, {h * 0.30f, h * 0.36f, h * 0.18f}), figure.bodyColor},
      {limb({-h * 0.19f, shoulder, 0}, -swing, arm), figure.bodyColor},
      {limb({h * 0.19f, shoulder, 0}, swing, arm), figure.bodyColor},
      {block({0, h * 0.89f + lift, 0}, {h * 0.19f, h * 0.2f, h * 0.19f}), figure.skinColor},
  };
}

}  // namespace rc
