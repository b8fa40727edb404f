/*
 * Runs a pickup's life as two routines: one plays arrival and hover, the other plays the leave
 * clip and destroys the object. Both a tap and the timeout at 20 seconds pass through Get, whose
 * flag lets only the first one count.
 */
#include "rewards/BonusBucks.h"

#include "platform/core/Scene.h"
#include "platform/services/Log.h"
#include "rewards/BonusController.h"

namespace {

constexpr float arriveSeconds = 1.0f;
constexpr float hoverSeconds = 19.0f;
constexpr float leaveSeconds = 2.0f;

}  // namespace

void BonusBucks::onStart() {
  if (!init) SetUp();
}

void BonusBucks::SetUp() {
  bc = scene().mainCamera()->get<BonusController>();
  anim = object().getInChildren<rc::ClipPlayer>();
  PlayClip(0);
  // A pickup taken before its first frame goes straight to leaving.
  if (!got) wait1Id = startRoutine(wait1());
  if (app().log && anim) app().log->line(anim->clip().name);
  init = true;
}

void BonusBucks::PlayClip(int index) {
  if (!anim || !bc) return;
  anim->setClip(isMoney ? bc->BucksClips[index] : bc->GemClips[index]);
  anim->play();
}

rc::Routine BonusBucks::wait1() {
  co_await rc::seconds(arriveSeconds);
  if (!init) SetUp();
  PlayClip(1);
  co_await rc::seconds(hoverSeconds);
  Get(false);
}

void BonusBucks::Get(bool get) {
  if (got) return;
  got = true;
  if (bc) bc->Get(isMoney, get);
  // After an early tap, the waiting routine would otherwise start the hover clip over the leave
  // clip.
  stopRoutine(wait1Id);
  startRoutine(wait2());
}

rc::Routine BonusBucks::wait2() {
  if (!init) SetUp();
  PlayClip(2);
  co_await rc::seconds(leaveSeconds);
  scene().destroy(object());
}
