#pragma once
// A bare scene with the hub, the meter, the boost bars, car trails and the feel wiring (rig, map, zoom
// buttons, tap markers, effect templates), for the boost, camera and effect tests.
#include <glm/gtc/quaternion.hpp>

#include "../platform/UiFixture.h"
#include "camera/Map.h"
#include "camera/MapController.h"
#include "game/GameController.h"
#include "platform/physics/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/services/Devices.h"
#include "scenes/FeelBuilder.h"

namespace feel::test {

// The hub without its shop and record start-up: only what the speed, boost and rig read.
class TestHub : public GameController {
public:
  void onStart() override {
    mc = get<MapController>();
    cam = get<rc::Camera>();
    deltaScreen = rc::Canvas::unitsPerPixel(app().screenSize);
    boost.ShowResting();
  }
  void onResume() override {}
  void onPause() override {}
  void onQuit() override {}
};

class FeelFixture : public rc::test::UiFixture {
public:
  FeelFixture() {
    context.haptics = &haptics;
    registerFeelTemplates(templates);
    hubObject.add<rc::Camera>();
    scene.setMainCamera(&hubObject);
    hub = &hubObject.add<TestHub>();
    buildMeter();
    for (int n = 0; n < 22; ++n) hub->CarSpeedTrails[n] = &scene.spawn("Trail").add<rc::Trail>();
    hub->CanvasTransform = &canvasObject;
    hub->Taps = &interfaceObject("Taps");
    hub->Taps->get<rc::RectTransform>()->fillParent();
    hub->MaxSpeedButton = &interfaceObject("MaxSpeedButton");
    hub->TimeTravelButton = &interfaceObject("TimeTravelButton");
    buildFeel(scene, *hub);
    mc = hubObject.get<MapController>();
    map = scene.find("Map")->get<Map>();
  }

  // Starts the scene; the tutorial is off unless a test wants its first zoom.
  void start(bool tutorial = false) {
    hub->sv.tutorial = tutorial;
    scene.start();
  }
  rc::Label& boostLimitLabel() const { return *hub->ShkalaLimitText; }
  rc::Object& marker(size_t i) const { return hub->Taps->child(i); }
  int shownMarkers() const {
    int n = 0;
    for (size_t i = 0; i < hub->Taps->childCount(); ++i) n += marker(i).activeSelf() ? 1 : 0;
    return n;
  }

  rc::Haptics haptics;
  rc::Object& hubObject = scene.spawn("Main Camera");
  TestHub* hub = nullptr;
  rc::Object* meter = nullptr;
  MapController* mc = nullptr;
  Map* map = nullptr;

private:
  rc::Object& interfaceObject(const std::string& name) {
    rc::Object& o = scene.spawn(name, &canvasObject.transform);
    o.add<rc::RectTransform>();
    return o;
  }
  void buildMeter() {
    meter = &panel("Meter", nullptr, {0.1f, 0.6f}, {0, 0}, {40, 240});
    hub->ShkalaProgress = panel("ShkalaProgress", meter, {0.5f, 0.5f}, {0, 0}, {30, 220}).get<rc::Image>();
    hub->ShkalaText = &label("ShkalaText", meter);
    hub->ShkalaLimitText = &label("BoostLimit", meter);
    hub->MaxSpeedProgress = panel("MaxSpeedProgress", nullptr, {0.5f, 0.9f}, {0, 0}, {100, 10}).get<rc::Image>();
    hub->MaxSpeedProgress1 = panel("MaxSpeedProgress1", nullptr, {0.5f, 0.9f}, {0, 20}, {100, 10}).get<rc::Image>();
    for (rc::Image* bar : {hub->ShkalaProgress, hub->MaxSpeedProgress, hub->MaxSpeedProgress1})
      bar->raycastTarget = false;
    meter->get<rc::Image>()->raycastTarget = false;
  }
  rc::Label& label(const std::string& name, rc::Object* parent) {
    rc::Object& o = scene.spawn(name, &parent->transform);
    o.add<rc::RectTransform>();
    return o.add<rc::Label>();
  }
};

// The turn of an interface object about the axis facing the viewer, in degrees.
inline float turnDegrees(const rc::Object& o) {
  const glm::quat q = o.transform.localRotation;
  return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

}  // namespace feel::test
