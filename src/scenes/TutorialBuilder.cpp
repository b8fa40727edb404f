#include "scenes/TutorialBuilder.h"

#include "game/GameController.h"
#include "scenes/MainLayout.h"
#include "tutorial/Tutorial.h"

namespace {

using mainui::Place;

// In the first lesson the finger points at the buy button of the first shop row from its right end, the whole hand
// inside the column through its tilt.
constexpr glm::vec2 buyFingerPos{424.0f, 212.0f};
constexpr glm::vec2 fingerSize{72.0f, 72.0f};
// The finger stands at its pivot, which sits so that the tip swings across the point it shows: about 55 units
// left of the pivot and 26 above at the resting tilt, where the tap lessons show their marker, and about 60 left
// and 10 above halfway through the tap, where the pickup lesson's pickup lies.
constexpr glm::vec2 fingerPivot{0.894f, 0.34f};
// The ribbon spans the screen above the middle of the map.
constexpr glm::vec2 ribbonPos{0.0f, 620.0f};
constexpr glm::vec2 ribbonSize{330.0f, 58.0f};

rc::Object& tutorialObject(rc::Scene& scene, rc::Transform* parent) {
  rc::Object& root = scene.spawn(tutorialTemplate, parent);
  root.add<rc::RectTransform>().fillParent();
  Tutorial& tutorial = root.add<Tutorial>();
  // Neither picture takes the pointer, so the shop and the map stay pressable under them.
  rc::Image& ribbon = mainui::image(scene, "Lenta", root, Place{{0.5f, 0.0f}, ribbonPos, ribbonSize}, "",
                                    mainui::color::teal);
  ribbon.cornerRadius = 29.0f;
  tutorial.LentaText = &mainui::label(scene, "Text", ribbon.object(), Place{{0.5f, 0.5f}, {0.0f, 0.0f}, ribbonSize - glm::vec2(20.0f, 8.0f)},
                "", 28.0f, mainui::color::white, rc::Label::Align::Center, true);
  rc::Image& finger = mainui::image(scene, "Finger1", root, Place{{0.0f, 0.0f}, buyFingerPos, fingerSize, fingerPivot},
                                    "finger", mainui::color::white);
  tutorial.Finger1 = finger.object().get<rc::RectTransform>();
  tutorial.Lenta = ribbon.object().get<rc::RectTransform>();
  return root;
}

nlohmann::ordered_json rectJson(const rc::RectTransform* rect) {
  if (!rect) return nullptr;
  const glm::vec3 euler = glm::degrees(glm::eulerAngles(rect->transform().localRotation));
  return {{"active", rect->object().activeInHierarchy()},
          {"anchored", {rect->anchoredPosition.x, rect->anchoredPosition.y}},
          {"angle", euler.z}};
}

nlohmann::ordered_json tutorialSection(const GameController& gc) {
  const Tutorial* t = gc.tutorial.get();
  if (!t) return nullptr;
  nlohmann::ordered_json ribbon = rectJson(t->Lenta);
  if (t->Lenta) ribbon["text"] = t->RibbonText();
  return {{"state", t->state},
          {"canTap", t->canTap},
          {"tapNum", t->tapNum},
          {"booster", t->booster},
          {"waitingBooster", t->waitingBooster},
          {"boosterPos", {t->boosterPos.x, t->boosterPos.y}},
          {"fingerAnimBool", t->fingerAnimBool},
          {"fingerAnimFloat", t->fingerAnimFloat},
          {"finger", rectJson(t->Finger1)},
          {"ribbon", ribbon}};
}

}  // namespace

void registerTutorialTemplates(rc::Templates& templates) { templates.add(tutorialTemplate, tutorialObject); }

void registerTutorialAutomation(rc::Scene& scene, GameController& gc) {
  scene.automation.addSection("tutorial", [&gc] { return tutorialSection(gc); });
}
