#include "scenes/MainScene.h"

#include "platform/physics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

void buildMainScene(rc::Scene& scene) {
  rc::Object& camera = scene.spawn("Main Camera");
  camera.add<rc::Camera>();
  scene.setMainCamera(&camera);
  rc::Object& canvas = scene.spawn("Canvas");
  canvas.add<rc::RectTransform>();
  canvas.add<rc::Canvas>();
  canvas.add<rc::EventSystem>();
}

void registerMainTemplates(rc::Templates&) {}
