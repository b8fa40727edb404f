#include "rewards/AfkController.h"

#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <limits>

#include "platform/core/AppContext.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace {

const char* const afkKey = "at";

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

// Writes the text to a new file in the data folder; empty when there is no folder or the write fails.
std::string keepInDataFolder(const rc::AppContext& app, int64_t now, const std::string& text) {
  if (app.dataDir.empty()) return {};
  namespace fs = std::filesystem;
  fs::path file = fs::path(app.dataDir) / fmt::format("at.unreadable-{}.txt", now);
  for (int i = 1; fs::exists(file); ++i) file = fs::path(app.dataDir) / fmt::format("at.unreadable-{}-{}.txt", now, i);
  std::ofstream out(file, std::ios::binary);
  out << text;
  out.close();
  return out ? file.string() : std::string();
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
  if (store.has(afkKey)) {
    const std::string text = store.getString(afkKey);
    std::string why;
    if (std::optional<AFKTime> read = afkTimeFromText(text, &why))
      at = *read;
    else
      SetAsideUnreadable(text, why);
  } else {
    at = AFKTime{};
  }
  initSave = true;
}

int AfkController::CalculateAfkGold() const {
  return saturate(rc::secondsBetween(at.dateTime(), clockOf(app()).localTime()));
}

void AfkController::RecordLastSeen() {
  at.setDateTime(clockOf(app()).localTime());
  Save();
}

void AfkController::SetAsideUnreadable(const std::string& text, const std::string& why) {
  const rc::Clock& clock = clockOf(app());
  const int64_t now = clock.now();
  std::string keptAt = keepInDataFolder(app(), now, text);
  if (keptAt.empty()) {
    // No folder to write to: the text stays in the store under a key of its own.
    const std::string key = fmt::format("at.unreadable-{}", now);
    app().settings->setString(key, text);
    keptAt = "the stored setting \"" + key + "\"";
  }
  if (app().log) app().log->line(fmt::format("last-seen time unreadable ({}); kept in {}; no time away counted", why, keptAt));
  // Counting from now means no time away; the next pause writes a good record over it.
  at.setDateTime(clock.localTime());
}
