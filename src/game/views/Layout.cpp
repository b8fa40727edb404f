/*
 * Builds interface objects in layers: node and filler spawn an object with a rectangle, image and
 * label put a drawable on it, and button, captionButton and card combine those. Most return a
 * reference to what they spawned in the scene, which the caller can go on adjusting. Positions
 * count from the anchor point in the parent, with y growing upwards.
 */
#include "game/views/Layout.h"

#include "effects/Popup.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace mainui {

rc::Object& node(rc::Scene& scene, const std::string& name, rc::Object& parent, const Place& place) {
  rc::Object& object = scene.spawn(name, &parent.transform);
  auto& rect = object.add<rc::RectTransform>();
  rect.setAnchors(place.anchor);
  rect.anchoredPosition = place.pos;
  rect.sizeDelta = place.size;
  rect.pivot = place.pivot;
  return object;
}

rc::Object& filler(rc::Scene& scene, const std::string& name, rc::Object& parent, float inset) {
  rc::Object& object = scene.spawn(name, &parent.transform);
  object.add<rc::RectTransform>().fillParent(inset);
  return object;
}

rc::Object& screenFiller(rc::Scene& scene, const std::string& name, rc::Object& canvas) {
  rc::Object& object = filler(scene, name, canvas);
  object.get<rc::RectTransform>()->overWholeScreen = true;
  return object;
}

rc::Image& image(rc::Scene& scene, const std::string& name, rc::Object& parent, const Place& place,
                 const std::string& sprite, glm::vec4 tint, bool takesPointer) {
  rc::Object& object = node(scene, name, parent, place);
  auto& img = object.add<rc::Image>();
  img.sprite = sprite;
  img.color = tint;
  img.raycastTarget = takesPointer;
  if (sprite.empty()) img.cornerRadius = 10.0f;
  return img;
}

rc::Label& label(rc::Scene& scene, const std::string& name, rc::Object& parent, const Place& place,
                 const std::string& text, float fontSize, glm::vec4 tint, rc::Label::Align align, bool bold) {
  rc::Object& object = node(scene, name, parent, place);
  auto& lbl = object.add<rc::Label>();
  lbl.text = text;
  lbl.fontSize = fontSize;
  lbl.color = tint;
  lbl.align = align;
  lbl.bold = bold;
  // The match is exact in all four components, so a slightly tinted or translucent white gets no
  // rim.
  if (tint == color::white) lbl.outline = color::rim;
  return lbl;
}

rc::Button& button(rc::Scene& scene, const std::string& name, rc::Object& parent, const Place& place,
                   const std::string& sprite, glm::vec4 tint, std::function<void()> onClick) {
  // Passes true for takesPointer, since the image is what catches the press for the button added
  // to its object.
  rc::Image& img = image(scene, name, parent, place, sprite, tint, true);
  auto& btn = img.object().add<rc::Button>();
  btn.addListener(std::move(onClick));
  return btn;
}

// The canvas also carries the event system; without one, App::pointer finds nothing to deliver to.
// The backdrop repeats the camera's clear colour, so the screen has one colour behind its
// interface.
rc::Object& plainScreen(rc::Scene& scene, glm::vec4 background) {
  rc::Object& camera = scene.spawn("Main Camera");
  camera.add<rc::Camera>().clearColor = background;
  scene.setMainCamera(&camera);
  rc::Object& canvas = scene.spawn("CanvasTransform");
  canvas.add<rc::RectTransform>();
  canvas.add<rc::Canvas>();
  canvas.add<rc::EventSystem>();
  screenFiller(scene, "Background", canvas).add<rc::Image>().color = background;
  return canvas;
}

rc::Button& captionButton(rc::Scene& scene, rc::Object& parent, const std::string& name, const Place& place,
                          glm::vec4 face, const std::string& caption, glm::vec4 ink, std::function<void()> onClick) {
  rc::Button& b = button(scene, name, parent, place, "button", face, std::move(onClick));
  // The label is 20 narrower and 16 less in height than the button, and sits 2 above its centre: a
  // 200 by 50 button gets a 180 by 34 label.
  label(scene, "Caption", b.object(), {{0.5f, 0.5f}, {0.0f, 2.0f}, place.size - glm::vec2(20.0f, 16.0f)}, caption,
        22.0f, ink, rc::Label::Align::Center, true);
  return b;
}

rc::Object& card(rc::Scene& scene, rc::Object& canvas, const std::string& name, const std::string& title,
                 glm::vec2 size, bool popup) {
  rc::Object& panel = image(scene, name, canvas, {{0.5f, 0.5f}, {0.0f, 20.0f}, size}, "panel", color::cream, true).object();
  // Its centre hangs 34 below the card's top edge, and 20 stays free on each side: a card 400 wide
  // gets a title 360 wide.
  label(scene, "Title", panel, {{0.5f, 1.0f}, {0.0f, -34.0f}, {size.x - 40.0f, 36.0f}}, title, 26.0f, color::navy,
        rc::Label::Align::Center, true);
  if (popup) panel.add<Popup>();
  panel.add<rc::HoldsInput>();
  panel.setActive(false);
  return panel;
}

void closeButton(rc::Scene& scene, rc::Object& panel, const std::string& name, std::function<void()> onClick) {
  button(scene, name, panel, {{1.0f, 1.0f}, {-28.0f, -28.0f}, {40.0f, 40.0f}}, "close", color::white,
         std::move(onClick));
}

}  // namespace mainui
