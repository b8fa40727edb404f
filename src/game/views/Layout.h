#pragma once
// The pieces every screen of "Main" is built from: the palette and small builders of rectangles, images,
// labels, buttons and cards.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace mainui {

// One palette for the whole interface: navy ink, teal accents, warm gold for money, cream panels.
namespace color {
inline constexpr glm::vec4 navy{0.0f, 78.0f / 255.0f, 105.0f / 255.0f, 1.0f};
inline constexpr glm::vec4 teal{101.0f / 255.0f, 175.0f / 255.0f, 148.0f / 255.0f, 1.0f};
inline constexpr glm::vec4 tealLight{0.80f, 0.92f, 0.88f, 1.0f};
inline constexpr glm::vec4 cream{0.97f, 0.96f, 0.91f, 1.0f};
inline constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 gold{0.98f, 0.76f, 0.22f, 1.0f};
inline constexpr glm::vec4 barBack{0.85f, 0.87f, 0.86f, 1.0f};
inline constexpr glm::vec4 shade{0.0f, 0.16f, 0.22f, 0.72f};
inline constexpr glm::vec4 clear{1.0f, 1.0f, 1.0f, 0.0f};
// A switch that is on, one that is off, and a step that cannot be undone.
inline constexpr glm::vec4 on{0.30f, 0.74f, 0.47f, 1.0f};
inline constexpr glm::vec4 off{0.62f, 0.66f, 0.70f, 1.0f};
inline constexpr glm::vec4 danger{0.85f, 0.32f, 0.28f, 1.0f};
// Text in the accent's hue, dark enough to read on white and cream.
inline constexpr glm::vec4 tealInk{0.05f, 0.43f, 0.34f, 1.0f};
// The dark rim of white text and of bright texts on white rows, and the selected tab's pill: deep enough for any
// of them to read on it.
inline constexpr glm::vec4 rim{0.0f, 0.09f, 0.13f, 1.0f};
}  // namespace color

// The ad network's banner covers this much of the bottom edge; nothing the player needs sits there.
inline constexpr float bannerHeight = 50.0f;
// The shop fills the foot of the interface column up to this height; the city shows above it or beside the column.
inline constexpr float shopHeight = 340.0f;

// Where a rectangle sits in its parent: one anchor point, the offset from it, the size and the pivot.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 pos{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};
};

// An interface object with only a rectangle.
rc::Object& node(rc::Scene& scene, const std::string& name, rc::Object& parent, const Place& place);
// An object stretched over its parent, inset by a margin.
rc::Object& filler(rc::Scene& scene, const std::string& name, rc::Object& parent, float inset = 0.0f);
// A child of the canvas over the whole screen, past the interface column: a backdrop, or a holder of things
// placed at screen points.
rc::Object& screenFiller(rc::Scene& scene, const std::string& name, rc::Object& canvas);
// A drawn rectangle: a named sprite, or a rounded panel when sprite is empty.
rc::Image& image(rc::Scene& scene, const std::string& name, rc::Object& parent, const Place& place,
                 const std::string& sprite, glm::vec4 tint, bool takesPointer = false);
// A label; white text carries the dark rim, so it reads on any coloured button.
rc::Label& label(rc::Scene& scene, const std::string& name, rc::Object& parent, const Place& place,
                 const std::string& text, float fontSize, glm::vec4 tint,
                 rc::Label::Align align = rc::Label::Align::Center, bool bold = false);
// A pressable image that runs onClick.
rc::Button& button(rc::Scene& scene, const std::string& name, rc::Object& parent, const Place& place,
                   const std::string& sprite, glm::vec4 tint, std::function<void()> onClick);

// The camera and the interface canvas of a scene that is only a screen of interface (the consent gate, the
// message of a second start), over a backdrop in one colour; returns the canvas.
rc::Object& plainScreen(rc::Scene& scene, glm::vec4 background);
// A raised button in a colour with its caption on it, as the settings and progress cards use them.
rc::Button& captionButton(rc::Scene& scene, rc::Object& parent, const std::string& name, const Place& place,
                          glm::vec4 face, const std::string& caption, glm::vec4 ink, std::function<void()> onClick);
// A hidden card in the middle of the screen with its title, popping open unless told otherwise.
rc::Object& card(rc::Scene& scene, rc::Object& canvas, const std::string& name, const std::string& title,
                 glm::vec2 size, bool popup = true);
// The round cross at a card's top right corner.
void closeButton(rc::Scene& scene, rc::Object& panel, const std::string& name, std::function<void()> onClick);

}  // namespace mainui
