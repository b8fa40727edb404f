#pragma once
// Fits the city's picture to the window: what a 9:16 portrait phone shows of the city above the shop (every level
// in whole when fully zoomed out) is shown in the room the interface column leaves, as large as the room holds it,
// centred across and at the top, at every zoom and level.
#include <glm/glm.hpp>

// The interface column: a strip of the canvas's reference width, at the right edge of a landscape window and down
// the middle of a portrait one, the shop at its foot.
struct InterfaceColumn {
  // Canvas units across.
  float width = 450.0f;
  // Canvas units of the shop, from the bottom edge up.
  float shopHeight = 340.0f;
};

// The lens for a window, and the room of the window the city is framed in.
struct ViewLens {
  // Vertical field of view in degrees.
  float fieldOfView = 45.0f;
  // Where the picture slides, in halves of the screen.
  glm::vec2 shift{0.0f};
  // The room, in pixels from the lower-left corner: above the shop in a portrait window, left of the column in a
  // landscape one.
  glm::vec2 roomMin{0.0f};
  glm::vec2 roomMax{0.0f};
  // Pixels that the portrait picture's width takes in this window: a finger moving this far pans as far as it does
  // across a portrait phone.
  float framedWidth = 0.0f;
  // The rectangle, in pixels, that the whole window of a 9:16 phone takes in this framing (it may reach past the
  // window's edges): a viewport point names the same spot of the city as on the phone.
  glm::vec2 viewportMin{0.0f};
  glm::vec2 viewportMax{0.0f};
};

// The lens of a 9:16 portrait phone, for which the camera rig's framing table is made.
inline constexpr float portraitLensDegrees = 45.0f;

// The lens for a window of this size in pixels whose canvas has this many units per pixel.
ViewLens frameView(glm::ivec2 screen, float unitsPerPixel, const InterfaceColumn& column);
