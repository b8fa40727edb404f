#pragma once
// One bonus pickup on the map: arrives, hovers for 19 seconds and leaves, or is taken by a tap.
#include "platform/core/Component.h"
#include "platform/render/ClipPlayer.h"

class BonusController;

class BonusBucks : public rc::Component {
public:
  // Set on the template: the money pickup (true) or the gem pickup (false).
  bool isMoney = true;
  // The main camera's controller, found at set-up.
  BonusController* bc = nullptr;
  // The pickup's clip player.
  rc::ClipPlayer* anim = nullptr;
  // Set-up has run.
  bool init = false;
  // Taken or expired; later requests are ignored.
  bool got = false;

  // Takes (true) or expires (false) the pickup.
  void Get(bool get);

  void onStart() override;

private:
  void SetUp();
  // Sets clip index of this pickup's kind and plays it.
  void PlayClip(int index);
  rc::Routine wait1();
  rc::Routine wait2();

  rc::RoutineId wait1Id;
};
