#pragma once
// Turns SDL mouse, touch and wheel events into pointer input in screen pixels from the lower-left corner.
#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include "platform/ui/EventSystem.h"
#include "platform/ui/FingerIds.h"

namespace rc {

class DesktopInput {
public:
  // The mouse's pointer id; fingers get 1 and up.
  static constexpr int mousePointer = 0;

  // Window coordinates (top-left origin, window units) to screen pixels (lower-left origin, drawable pixels).
  static glm::vec2 windowToScreen(glm::vec2 window, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  // SDL's normalised finger position (top-left origin) to screen pixels.
  static glm::vec2 fingerToScreen(glm::vec2 normalized, glm::ivec2 drawableSize);

  // The name of the key the game may bind ("Back", "Plus", "Minus", digits), empty for the others.
  static std::string keyName(SDL_Keycode key);
  // The bound key an SDL event presses, empty for other events; held keys repeat only for zooming.
  static std::string keyPress(const SDL_Event& event);

  // The pointer input an SDL event stands for, if any.
  std::optional<PointerInput> handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);

private:
  FingerIds fingers_;
  glm::vec2 mouse_{0.0f};
  bool mouseDown_ = false;
};

}  // namespace rc
