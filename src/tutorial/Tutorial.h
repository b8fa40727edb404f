#pragma once
// The first-run lessons: buy the first car, tap the map twice three times, collect a bonus pickup.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "rewards/BonusHost.h"
#include "tutorial/TutorialHost.h"

class Tutorial : public rc::Component, public BonusLessons {
public:
  // The pointing finger, the ribbon and the ribbon's label; set by the template.
  rc::RectTransform* Finger1 = nullptr;
  rc::RectTransform* Lenta = nullptr;
  rc::Label* LentaText = nullptr;
  // The hub, found at start-up on the main camera's object.
  TutorialHost* gc = nullptr;
  // state, booster, waitingBooster and boosterPos come from BonusLessons.
  // Taps may count; false during the pause after a ribbon change.
  bool canTap = false;
  // Taps counted in the current step.
  int tapNum = 0;
  // The finger animation runs.
  bool fingerAnimBool = false;
  // The finger has shown its tap marker in the current cycle.
  bool fingerAnimBool1 = false;
  // Phase of the finger cycle.
  float fingerAnimFloat = 0.0f;

  // The player has done what the step asks.
  void NextState() override;
  // Enters the step that state now names.
  void NextStep();

  void onStart() override;
  void onFrame(float dt) override;

  // The ribbon's text label.
  std::string RibbonText() const;
  // The lessons ask for taps on the map.
  bool TapLesson() const;

private:
  void SetRibbonText(const std::string& text);
  void SetFingerAngle(float degrees);
  // Where the tutorial's own units start on the canvas: the corner of the interface column it stands in.
  glm::vec2 ColumnOrigin() const;
  // A panel, a question or an ad lies over the screen.
  bool Covered() const;
  // Hides the finger and the ribbon from the drawing while covered, leaving the steps' own showing and hiding be.
  void SetDrawn(bool drawn);
  rc::Routine wait();
  rc::Routine waitBooster();
  rc::Routine waitEnd();
};
