#pragma once
// Something the platform shows above the interface, such as an ad: drawn last, and offered the pointer first.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rc {

class ScreenOverlay {
public:
  // One drawn rectangle in screen pixels (origin lower-left), with optional centred text.
  struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    std::string text;
    glm::vec4 textColor{1.0f};
    float textPixels = 0.0f;
    // Rounded corners, in pixels.
    float cornerRadius = 0.0f;
  };

  virtual ~ScreenOverlay() = default;
  // What to draw this frame, back to front.
  virtual std::vector<Box> boxes(glm::ivec2 screen) const = 0;
  // A press at a screen point: true when the overlay takes it, so the interface below gets nothing of it.
  virtual bool pointerDown(glm::vec2 position, glm::ivec2 screen) = 0;
  // The release of a press the overlay took.
  virtual void pointerUp(glm::vec2 position, glm::ivec2 screen) = 0;
  // True while the overlay covers the whole screen.
  virtual bool coversScreen() const = 0;
};

}  // namespace rc
