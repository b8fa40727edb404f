/*
 * Lays out a plain screen of a title, a message, a hint and a close button, placed at falling
 * heights from 560 down to 220 above the bottom edge.
 */
#include "scenes/BusyScene.h"

#include "platform/core/AppContext.h"
#include "scenes/MainLayout.h"

void buildBusyScene(rc::Scene& scene) {
  using mainui::Place;
  namespace color = mainui::color;
  rc::Object& canvas = mainui::plainScreen(scene, color::cream);
  mainui::label(scene, "Title", canvas, Place{{0.5f, 0.0f}, {0.0f, 560.0f}, {400.0f, 70.0f}}, "Ridecity", 56.0f,
                color::navy, rc::Label::Align::Center, true);
  mainui::label(scene, "BusyText", canvas, Place{{0.5f, 0.0f}, {0.0f, 440.0f}, {380.0f, 110.0f}},
                "Ridecity is already running\nwith this data folder", 26.0f, color::navy, rc::Label::Align::Center,
                true);
  mainui::label(scene, "BusyHint", canvas, Place{{0.5f, 0.0f}, {0.0f, 350.0f}, {380.0f, 60.0f}},
                "Play in the window that is open,\nor close it first.", 19.0f, color::navy, rc::Label::Align::Center,
                false);
  // The press comes after this function has returned, so the listener refers to the app's own
  // context, which outlives it.
  rc::AppContext& app = scene.app();
  rc::Button& close = mainui::button(scene, "BusyClose", canvas, Place{{0.5f, 0.0f}, {0.0f, 220.0f}, {240.0f, 64.0f}},
                                     "button", color::tealLight, [&app] {
                                       // requestQuit may be unset, and then the press does
                                       // nothing.
                                       if (app.requestQuit) app.requestQuit();
                                     });
  // The caption is a child of the button, so its place is measured from the button's middle, not
  // the canvas.
  mainui::label(scene, "Caption", close.object(), Place{{0.5f, 0.5f}, {0.0f, 2.0f}, {220.0f, 48.0f}}, "Close", 24.0f,
                color::navy, rc::Label::Align::Center, true);
}
