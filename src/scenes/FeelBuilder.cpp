/*
 * Gives the main scene its camera controller, touch surface, zoom buttons and tap markers, and
 * registers the templates of the short effects. The controller is added to the game controller's
 * own object, and the button listeners and automation calls keep references to both, so both must
 * outlive them. Effects are tied to the game code by template name alone: the strings set in
 * buildFeel have to match those given to registerFeelTemplates. The canvas, the marker parent and
 * the two pulsing buttons must already be set on the game controller when buildFeel runs.
 */
#include "scenes/FeelBuilder.h"

#include "boost/ShkalaAnim.h"
#include "boost/TapImage.h"
#include "camera/Map.h"
#include "camera/MapController.h"
#include "effects/ButtonPop.h"
#include "effects/MoneyAnim.h"
#include "effects/RewardFlight.h"
#include "effects/Salut.h"
#include "effects/SalutPart.h"
#include "game/GameController.h"
#include "game/rules/Offers.h"
#include "platform/core/Automation.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/InterfaceArt.h"
#include "scenes/MainLayout.h"

namespace {

// How many markers are spawned in advance; a tap then needs no new object as long as one of them
// is free.
constexpr int tapMarkerCount = 5;
// The zoom buttons are cards like the boost buttons, stacked at the right edge above the multiplier.
constexpr glm::vec2 zoomButtonSize{60.0f, 46.0f};
constexpr float zoomIconSize = 26.0f;
constexpr glm::vec2 zoomButtonAnchor{1.0f, 0.0f};
// The two centres are 50 units apart (469 - 419) and a button is 46 high, which leaves a gap of 4.
// A change of the height has to move one of them.
constexpr glm::vec2 zoomInPosition{-46.0f, 469.0f};
constexpr glm::vec2 zoomOutPosition{-46.0f, 419.0f};
// The colour 0, 78, 105 of the 0..255 scale, divided down to the 0..1 range that colours use here.
constexpr glm::vec4 cardInk{0.0f, 78.0f / 255.0f, 105.0f / 255.0f, 1.0f};
// The two pulsing buttons are out of step, so they never pulse together.
constexpr float maxSpeedPulseStart = 0.0f;
constexpr float timeTravelPulseStart = 15.0f;

// Returns the rectangle so that a caller can set more on it, as the templates do with
// overWholeScreen.
rc::RectTransform& addRect(rc::Object& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  auto& rect = o.add<rc::RectTransform>();
  rect.setAnchors(anchor);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// An image that never takes pointer input, so it cannot block the map.
rc::Image& addPicture(rc::Object& o, const std::string& sprite, glm::vec4 color = glm::vec4(1.0f)) {
  auto& image = o.add<rc::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// Unlike the pictures made by addPicture, this image keeps its pointer input, because catching
// touches is its whole purpose. The caller must move the surface to the bottom of the canvas, or
// it would take touches meant for the buttons.
rc::Object& buildMapSurface(rc::Scene& scene, GameController& gc, MapController& mc) {
  rc::Object& surface = scene.spawn("Map", &gc.CanvasTransform->transform);
  auto& rect = surface.add<rc::RectTransform>();
  rect.fillParent();
  rect.overWholeScreen = true;
  // Invisible, but it takes the touches that nothing above it takes.
  surface.add<rc::Image>().color = glm::vec4(0.0f);
  surface.add<Map>().mc = &mc;
  return surface;
}

// The card takes the press, while the icon on it comes from addPicture and lets the pointer
// through. The direction is captured by value because the listener runs long after this function
// has returned.
rc::Object& buildZoomButton(rc::Scene& scene, GameController& gc, MapController& mc, const std::string& name,
                            glm::vec2 position, bool zoomIn) {
  rc::Object& o = scene.spawn(name, &gc.CanvasTransform->transform);
  addRect(o, zoomButtonAnchor, position, zoomButtonSize);
  auto& card = o.add<rc::Image>();
  card.sprite = "hud";
  o.add<rc::Button>().addListener([&mc, zoomIn] { mc.ZoomButton(zoomIn); });
  rc::Object& icon = scene.spawn("Icon", &o.transform);
  addRect(icon, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(zoomIconSize));
  addPicture(icon, zoomIn ? "plus" : "minus", cardInk);
  return o;
}

// The markers hang under the controller's Taps object and get their controller pointer before they
// are switched off.
void buildTapMarkers(rc::Scene& scene, GameController& gc) {
  for (int i = 0; i < tapMarkerCount; ++i) {
    rc::Object& marker = scene.spawn("TapImage", &gc.Taps->transform);
    addRect(marker, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(75.0f));
    addPicture(marker, "dot");
    marker.add<TapImage>().gc = &gc;
    // Inactive from the start, so that no dots sit at the parent's corner before a tap.
    marker.setActive(false);
  }
}

// The start time offsets the pulse, so two buttons given different values run out of phase. The
// button must not be null.
void addButtonPop(rc::Object* button, float startTime) { button->add<ButtonPop>().time = startTime; }

// A snapshot of the camera state for the automation dump, taken anew on each request. It
// dereferences both zoom buttons, so they have to be assigned before a dump is asked for;
// zoomButtonsShown is false as soon as one of them is inactive.
nlohmann::ordered_json cameraSection(const MapController& mc) {
  const glm::vec3 p = mc.transform().position();
  return {{"mapX", mc.mapX},
          {"mapY", mc.mapY},
          {"mapZ", mc.mapZ},
          {"levelChangeAnimFloat", mc.levelChangeAnimFloat},
          {"camChangeFloatCurrent", mc.camChangeFloatCurrent},
          {"camChangeBool", mc.camChangeBool},
          {"canZoom", mc.canZoom},
          {"inertAnimBool", mc.inertAnimBool},
          {"levelChangeAnimBool", mc.levelChangeAnimBool},
          {"zoomButtonsShown", mc.ZoomButton1->activeSelf() && mc.ZoomButton2->activeSelf()},
          {"position", {p.x, p.y, p.z}}};
}

// Exposes the boost and camera methods to scripts. The calls return an empty string, which reports
// no error, and they do not check the number of arguments themselves.
void registerAutomation(rc::Scene& scene, GameController& gc, MapController& mc) {
  rc::Automation& a = scene.automation;
  a.addCall("SpeedUp", [&gc](const rc::Automation::Args&) {
    gc.boost.SpeedUp();
    return std::string();
  });
  a.addCall("BoostSpeed", [&gc](const rc::Automation::Args&) {
    // Takes the duration from the offers table, so a script gets the same length as the rules
    // state, even after the table changes.
    gc.boost.BoostSpeed(static_cast<float>(rules::offers.maxSpeedSeconds));
    return std::string();
  });
  a.addCall("MapController.ZoomButton", [&mc](const rc::Automation::Args& args) {
    mc.ZoomButton(rc::argBool(args, 0));
    return std::string();
  });
  a.addCall("MapController.LevelChangeAnimate", [&mc](const rc::Automation::Args& args) {
    mc.LevelChangeAnimate(rc::argFloat(args, 0));
    return std::string();
  });
  a.addCall("MapController.Zoom", [&mc](const rc::Automation::Args& args) {
    // The first argument is the direction, the second the amount, in the order of the method's own
    // parameters.
    mc.Zoom(rc::argBool(args, 0), rc::argFloat(args, 1));
    return std::string();
  });
  a.addSection("camera", [&mc] { return cameraSection(mc); });
}

// A template: one object with a rectangle at a point of its parent, made by the builder.
template <class Build>
void addTemplate(rc::Templates& templates, const std::string& name, Build build) {
  // The name serves twice, as the key of the template and as the name of the spawned object. Name
  // and builder are captured by copy because the template is used after addTemplate has returned.
  templates.add(name, [name, build](rc::Scene& scene, rc::Transform* parent) -> rc::Object& {
    rc::Object& o = scene.spawn(name, parent);
    build(o);
    return o;
  });
}

void registerFireworks(rc::Templates& templates) {
  addTemplate(templates, "Salut", [](rc::Object& o) {
    addRect(o, {0.5f, 0.0f}, glm::vec2(0.0f), glm::vec2(0.0f));
    o.add<Salut>();
  });
  // Two templates from one body: "SalutPartL" with isLeft true and "SalutPartR" with isLeft false.
  // The loop variable is captured by value, or both would refer to a variable that is gone.
  for (bool left : {true, false}) {
    addTemplate(templates, left ? "SalutPartL" : "SalutPartR", [left](rc::Object& o) {
      addRect(o, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(18.0f, 12.0f));
      addPicture(o, "dot");
      auto& part = o.add<SalutPart>();
      part.isLeft = left;
      part.ConfettiSprites = confettiSprites();
    });
  }
}

}  // namespace

// The map controller comes first because the surface and the zoom buttons refer to it. The
// automation comes last, when the zoom buttons that the camera section reads are in place.
void buildFeel(rc::Scene& scene, GameController& gc) {
  rc::Object& rig = gc.object();
  MapController& mc = rig.add<MapController>();
  // The city keeps clear of the column that holds the header and the shop.
  mc.column = InterfaceColumn{rc::Canvas::referenceWidth, mainui::shopHeight};
  // The touch surface lies beneath every other interface element.
  buildMapSurface(scene, gc, mc).transform.setSiblingIndex(0);
  // The first button zooms in and the second zooms out; the controller keeps pointers to both.
  mc.ZoomButton1 = &buildZoomButton(scene, gc, mc, "ZoomButton1", zoomInPosition, true);
  mc.ZoomButton2 = &buildZoomButton(scene, gc, mc, "ZoomButton2", zoomOutPosition, false);
  // It pops when a drag asks for a pan that only a nearer view has.
  mc.ZoomButton1->add<ButtonPop>().repeats = false;
  buildTapMarkers(scene, gc);
  addButtonPop(gc.MaxSpeedButton, maxSpeedPulseStart);
  addButtonPop(gc.TimeTravelButton, timeTravelPulseStart);
  // These five strings are looked up as template names, so renaming one means renaming it in
  // registerFeelTemplates as well. The compiler cannot notice a mismatch.
  gc.shop.MoneyAnimPrefab = "MoneyAnim";
  gc.boost.ShkalaAnimPrefab = "ShkalaAnim";
  gc.welcome.SalutPrefab = "Salut";
  gc.panels.CoinFlightPrefab = "CoinFlight";
  gc.panels.GemFlightPrefab = "GemFlight";
  registerAutomation(scene, gc, mc);
}

// Most effects come as a pair: a container that runs the animation and a small icon it refers to
// by name. Nothing is spawned here, since no scene is at hand, so a container may be registered
// before its icon.
void registerFeelTemplates(rc::Templates& templates) {
  addTemplate(templates, "MoneyIcon", [](rc::Object& o) {
    addRect(o, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(26.0f));
    addPicture(o, "coin");
  });
  addTemplate(templates, "MoneyAnim", [](rc::Object& o) {
    // Placed at the pointer's point of the screen.
    addRect(o, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)).overWholeScreen = true;
    o.add<MoneyAnim>().BucksPrefab = "MoneyIcon";
  });
  addTemplate(templates, "ShkalaSpark", [](rc::Object& o) {
    addRect(o, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(10.0f));
    addPicture(o, "dot");
  });
  // A rectangle of no size: it marks the parent's centre as the point the sparks start from.
  addTemplate(templates, "ShkalaAnim", [](rc::Object& o) {
    addRect(o, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    o.add<ShkalaAnim>().ShalaPrefab = "ShkalaSpark";
  });
  // Anchored at the parent's (0, 0), the corner that the flight's own rectangle uses, unlike the
  // money icon, which sits at its parent's centre.
  addTemplate(templates, "GemIcon", [](rc::Object& o) {
    addRect(o, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(26.0f));
    addPicture(o, "gem");
  });
  addTemplate(templates, "CoinFlightIcon", [](rc::Object& o) {
    addRect(o, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(28.0f));
    addPicture(o, "coin");
  });
  // Pairs "CoinFlight" with "CoinFlightIcon" and "GemFlight" with "GemIcon"; the flag is captured
  // by value for the later build.
  for (bool gems : {false, true}) {
    addTemplate(templates, gems ? "GemFlight" : "CoinFlight", [gems](rc::Object& o) {
      // Over the whole screen: the flight's points are the screen's.
      addRect(o, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)).overWholeScreen = true;
      o.add<RewardFlight>().IconPrefab = gems ? "GemIcon" : "CoinFlightIcon";
    });
  }
  registerFireworks(templates);
}
