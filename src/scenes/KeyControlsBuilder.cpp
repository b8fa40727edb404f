// The keyboard's controls on the "Main" scene and the question Back asks before quitting.
#include "game/GameController.h"
#include "game/KeyControls.h"
#include "scenes/MainLayout.h"

namespace mainui {

void buildKeyControls(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  // The shade darkens the whole window; the question stands in the column, as every other panel does.
  rc::Object& shade = screenFiller(scene, "QuitShade", canvas);
  shade.add<rc::Image>().color = color::shade;
  rc::Object& panel = filler(scene, "QuitPanel", canvas);
  image(scene, "Card", panel, {{0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 200.0f}}, "panel", color::cream, true);
  label(scene, "Title", panel, {{0.5f, 0.5f}, {0.0f, 45.0f}, {320.0f, 36.0f}}, "Quit Ridecity?", 26.0f, color::navy,
        rc::Label::Align::Center, true);
  // On an object of its own that stays active, so it hears keys while the question is hidden.
  auto& keys = scene.spawn("KeyControls").add<KeyControls>();
  keys.host = &gc;
  keys.QuitPanel = &panel;
  keys.QuitShade = &shade;
  rc::Button& yes = button(scene, "QuitYes", panel, {{0.5f, 0.5f}, {-75.0f, -40.0f}, {120.0f, 52.0f}}, "panel",
                           color::teal, [&keys] { keys.ConfirmQuit(); });
  label(scene, "Text", yes.object(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 40.0f}}, "Quit", 22.0f, color::white,
        rc::Label::Align::Center, true);
  rc::Button& no = button(scene, "QuitNo", panel, {{0.5f, 0.5f}, {75.0f, -40.0f}, {120.0f, 52.0f}}, "panel",
                          color::white, [&keys] { keys.CancelQuit(); });
  label(scene, "Text", no.object(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 40.0f}}, "Play on", 22.0f, color::navy,
        rc::Label::Align::Center, true);
  panel.setActive(false);
  shade.setActive(false);
}

}  // namespace mainui
