// The interface around the shop: money and gems, the speed meter, boost buttons and the multiplier.
#include <fmt/format.h>

#include "boost/BoostTimeLabel.h"
#include "effects/ContrastBacking.h"
#include "game/GameController.h"
#include "platform/core/AppContext.h"
#include "scenes/MainLayout.h"

namespace mainui {

namespace {

using Align = rc::Label::Align;

// Fills the bar and hands the controller pointers to its labels; the "0" and "0/sec" texts are
// only what shows until those labels are written to. Positions count from an anchor on the bar, so
// the money side hangs on the left edge and the gems on the right.
void buildTopBar(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Image& bar = image(scene, "TopBar", canvas, {{0.5f, 1.0f}, {0.0f, -8.0f}, {434.0f, 70.0f}, {0.5f, 1.0f}}, "hud",
                         color::white, true);
  rc::Object& top = bar.object();
  image(scene, "CoinIcon", top, {{0.0f, 0.5f}, {30.0f, 10.0f}, {30.0f, 30.0f}}, "coin", color::white);
  gc.MoneyText = &label(scene, "MoneyText", top, {{0.0f, 0.5f}, {52.0f, 10.0f}, {170.0f, 32.0f}, {0.0f, 0.5f}}, "0",
                        28.0f, color::navy, Align::Left, true);
  gc.DPSText = &label(scene, "DPSText", top, {{0.0f, 0.5f}, {52.0f, -19.0f}, {170.0f, 20.0f}, {0.0f, 0.5f}}, "0/sec",
                      16.0f, color::tealInk, Align::Left, true);
  image(scene, "GemIcon", top, {{1.0f, 0.5f}, {-30.0f, 0.0f}, {28.0f, 28.0f}}, "gem", color::white);
  // The label is pinned by its right edge, 50 units in from the bar's end, so it grows leftward,
  // clear of the gem icon. On the 434 wide bar its box runs from 264 to 384, while the money's box
  // ends at 222.
  gc.GemText = &label(scene, "GemText", top, {{1.0f, 0.5f}, {-50.0f, 0.0f}, {120.0f, 30.0f}, {1.0f, 0.5f}}, "0", 26.0f,
                      color::navy, Align::Right, true);
  // The count is written in full; a count of many digits shrinks rather than run into the money.
  gc.GemText->minFontSize = 14.0f;
  // The floating "+" label of the money grant rises 60 units toward the money and stops short of the bar,
  // right of the speed meter.
  gc.Generation = &node(scene, "Generation", top, {{0.0f, 0.0f}, {150.0f, -84.0f}, {160.0f, 30.0f}});
  // Read once, while the scene is built: changing the flag later neither adds nor removes the
  // button. It spans 216 to 256 along the bar, just short of the gem count's box.
  if (scene.app().developer) {
    rc::Button& grant = button(scene, "GenerateButton", top, {{0.0f, 0.5f}, {236.0f, 0.0f}, {40.0f, 40.0f}}, "plus",
                               color::teal, [&gc] { gc.GenerateMoey(); });
    (void)grant;
  }
}

// Shared by the meter and the cards under it. The cards' holder and the meter's frame both stand
// at meterPlace, so equal offsets inside them land on the same spot; moving one of these constants
// moves a text and its card together.
const Place meterPlace{{0.0f, 0.0f}, {34.0f, 540.0f}, {36.0f, 225.0f}};
const Place meterTextPlace{{0.5f, 0.0f}, {0.0f, -20.0f}, {54.0f, 28.0f}};
const Place meterLimitPlace{{0.5f, 1.0f}, {0.0f, 16.0f}, {48.0f, 22.0f}};

// The cards under the meter's texts, drawn before the meter, so they read over any part of the map; the
// multiplier's card follows its text, which turns white on taps.
ContrastBacking& buildMeterCards(rc::Scene& scene, rc::Object& canvas) {
  rc::Object& cards = node(scene, "ShkalaCards", canvas, meterPlace);
  rc::Image& textCard = image(scene, "ShkalaTextCard", cards, meterTextPlace, "hud", color::white);
  image(scene, "ShkalaLimitCard", cards, meterLimitPlace, "hud", color::white);
  return textCard.object().add<ContrastBacking>();
}

// Runs in two passes, since siblings made later are drawn on top: first the cards, then the frame
// with its fill and texts. The controller receives the fill image and both labels.
void buildMeter(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  ContrastBacking& textCard = buildMeterCards(scene, canvas);
  rc::Image& meter = image(scene, "Shkala", canvas, meterPlace, "hudBar", color::barBack);
  rc::Object& frame = meter.object();
  // Leaves a rim of 4 units at the sides and 3 at top and bottom inside the 36 by 225 frame.
  rc::Image& fill = image(scene, "ShkalaProgress", frame, {{0.5f, 0.5f}, {0.0f, 0.0f}, {28.0f, 219.0f}}, "bar",
                          color::teal);
  fill.fillMethod = rc::Image::Fill::Vertical;
  fill.fill = 0.0f;
  gc.ShkalaProgress = &fill;
  gc.ShkalaText = &label(scene, "ShkalaText", frame, meterTextPlace, "0.0", 20.0f, color::navy, Align::Center, true);
  // The backing is created before the label it follows exists, so the two can be joined only here.
  textCard.text = gc.ShkalaText;
  gc.ShkalaLimitText = &label(scene, "ShkalaLimit", frame, meterLimitPlace, "2.0", 16.0f, color::navy, Align::Center, true);
  image(scene, "ShkalaIcon", frame, {{0.5f, 1.0f}, {0.0f, 40.0f}, {24.0f, 24.0f}}, "speed", color::navy);
}

// Builds two round buttons 94 units apart in a column on the right edge, where 72 high buttons
// leave a gap of 22. The click handlers hold the controller by reference, so it has to outlive the
// buttons.
void buildBoostButtons(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Button& maxSpeed = button(scene, "MaxSpeedButton", canvas, {{1.0f, 0.0f}, {-46.0f, 626.0f}, {72.0f, 72.0f}},
                                "hud", color::white, [&gc] { gc.panels.OpenMaxSpeed(); });
  rc::Object& maxSpeedObject = maxSpeed.object();
  // Made before the icon and the caption, so it lies beneath them, and half transparent over the
  // button's face. At 68 units across it stays 2 inside the button's edge.
  rc::Image& ring = image(scene, "MaxSpeedProgress", maxSpeedObject, {{0.5f, 0.5f}, {0.0f, 0.0f}, {68.0f, 68.0f}}, "dot",
                          glm::vec4(color::teal.r, color::teal.g, color::teal.b, 0.5f));
  ring.fillMethod = rc::Image::Fill::Radial;
  ring.fill = 0.0f;
  gc.MaxSpeedProgress = &ring;
  image(scene, "Icon", maxSpeedObject, {{0.5f, 0.5f}, {0.0f, 6.0f}, {34.0f, 34.0f}}, "speed", color::navy);
  rc::Label& caption = label(scene, "Caption", maxSpeedObject, {{0.5f, 0.0f}, {0.0f, 10.0f}, {70.0f, 16.0f}}, "MAX",
                             13.0f, color::navy, Align::Center, true);
  // Adding the component passes it nothing, so the controller and the caption are both set here,
  // before the scene runs.
  auto& timeLeft = maxSpeedObject.add<BoostTimeLabel>();
  timeLeft.gc = &gc;
  timeLeft.text = &caption;
  // Hangs below the button: centred 8 units under its bottom edge and 6 high, it covers 5 to 11
  // units beneath it. Like the ring, it starts empty.
  rc::Image& bar = image(scene, "MaxSpeedProgress1", maxSpeedObject, {{0.5f, 0.0f}, {0.0f, -8.0f}, {64.0f, 6.0f}}, "bar",
                         color::teal);
  bar.fillMethod = rc::Image::Fill::Horizontal;
  bar.fill = 0.0f;
  gc.MaxSpeedProgress1 = &bar;
  gc.MaxSpeedButton = &maxSpeedObject;

  rc::Button& timeTravel = button(scene, "TimeTravelButton", canvas, {{1.0f, 0.0f}, {-46.0f, 532.0f}, {72.0f, 72.0f}},
                                  "hud", color::white, [&gc] { gc.panels.OpenTimeTravel(); });
  image(scene, "Icon", timeTravel.object(), {{0.5f, 0.5f}, {0.0f, 6.0f}, {34.0f, 34.0f}}, "clock", color::navy);
  label(scene, "Caption", timeTravel.object(), {{0.5f, 0.0f}, {0.0f, 10.0f}, {70.0f, 16.0f}}, "TIME", 13.0f,
        color::navy, Align::Center, true);
  gc.TimeTravelButton = &timeTravel.object();
}

// Reads the first multiplier sprite while building, so the controller's sprite names have to be
// set beforehand; buildMainScene does that before any interface is built. The controller keeps the
// image found on the button's own object, not the button.
void buildMultiplier(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Button& multiplier = button(scene, "MultplierImage", canvas, {{1.0f, 0.0f}, {-46.0f, 366.0f}, {76.0f, 44.0f}},
                                  gc.MultiplierSprites[0], color::white, [&gc] { gc.shop.ChangeMultipliyer(); });
  gc.MultplierImage = multiplier.object().get<rc::Image>();
}

// The holder of the tap markers, over the map and under the rest of the interface.
void buildTaps(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  gc.Taps = &screenFiller(scene, "Taps", canvas);
}

}  // namespace

// The order of these calls is the drawing order: the tap holder comes first, so markers placed in
// it stay beneath the bar, the meter and the buttons.
void buildInterface(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  buildTaps(scene, canvas, gc);
  buildTopBar(scene, canvas, gc);
  buildMeter(scene, canvas, gc);
  buildBoostButtons(scene, canvas, gc);
  buildMultiplier(scene, canvas, gc);
}

}  // namespace mainui
