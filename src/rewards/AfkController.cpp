#include "rewards/AfkController.h"

#include <limits>

#include "platform/core/AppContext.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace {

const std::string& afkKey = afkTimeKey;

// Where the local time comes from when the app has no clock service (bare test scenes).
const rc::Clock& clockOf(const rc::AppContext& app) {
  static const rc::SystemClock system;
  if (app.clock) return *app.clock;
  return system;
}

int saturate(int64_t seconds) {
  if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(seconds);
}

}  // namespace

void AfkController::onStart() { InitSave(); }

void AfkController::onPause() { RecordLastSeen(); }

void AfkController::onQuit() { RecordLastSeen(); }

void AfkController::onResume() {
  InitSave();
  if (gc && !gc->firstTimeInGame()) gc->OpenWelcome(CalculateAfkGold());
}

void AfkController::Save() { app().settings->setString(afkKey, afkTimeToText(at)); }

void AfkController::InitSave() {
  if (initSave) return;
  gc = get<AfkHost>();
  rc::SettingsStore& store = *app().settings;
  const bool stored = store.has(afkKey);
  // A damaged record is kept aside by the store, which falls back to the backup's.
  const std::optional<std::string> text = store.readChecked(afkKey, [](const std::string& t) {
    std::string why;
    return afkTimeFromText(t, &why) ? std::string() : why;
  });
  if (text)
    at = *afkTimeFromText(*text);
  else if (stored)
    CountFromNow();
  else
    at = AFKTime{};
  initSave = true;
}

int AfkController::CalculateAfkGold() const {
  return saturate(rc::secondsBetween(at.dateTime(), clockOf(app()).localTime()));
}

void AfkController::RecordLastSeen() {
  at.setDateTime(clockOf(app()).localTime());
  Save();
}

void AfkController::CountFromNow() {
  if (app().log) app().log->line("last-seen time unreadable; no time away counted");
  // Counting from now means no time away; the next pause writes a good record over it.
  at.setDateTime(clockOf(app()).localTime());
}
