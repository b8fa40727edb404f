/*
 * Compares the store's save problem with shown_ on every frame and changes the banner only when
 * they differ.
 */
#include "progress/SaveNotice.h"

#include "platform/core/AppContext.h"
#include "platform/core/Object.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Shown.h"

void SaveNotice::onStart() {
  shown_.clear();
  rc::setShown(Banner, false);
  onFrame(0.0f);
}

void SaveNotice::onFrame(float) {
  // Without a settings store shown_ is compared with itself, so nothing changes.
  const std::string& problem = app().settings ? app().settings->saveProblem() : shown_;
  if (problem != shown_) show(problem);
}

void SaveNotice::show(const std::string& problem) {
  shown_ = problem;
  rc::setShown(Banner, !problem.empty());
  if (Text && !problem.empty()) Text->text = "Progress can't be saved: " + problem;
}
