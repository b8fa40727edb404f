// The controller's side of the progress panel: the progress as a code, a code read back, and the kept copies.
#include "game/GameController.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <set>

#include "game/ProgressCode.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/SettingsStore.h"
#include "progress/ProgressPanel.h"
#include "rewards/AFKTime.h"
#include "settings/PlayerSettings.h"

namespace {

const char* const saveKey = "sv";

// What each kind of kept copy is called in the restore list.
std::string titleOf(const std::string& kind) {
  if (kind == "backup") return "Previous save";
  if (kind == "before-reset") return "Before a reset";
  if (kind == "before-import") return "Before an import";
  if (kind == "before-restore") return "Before a restore";
  if (kind == "unreadable") return "Set aside as damaged";
  return kind;
}

// How far the player's clock stands from the clock's count of seconds that kept names carry.
int64_t localOffset(const rc::Clock& clock) { return rc::secondsFromDateTime(clock.localTime()) - clock.now(); }

std::string dateText(const rc::DateTime& t) {
  return fmt::format("{}-{}-{} {}:{}", t.year, rc::pad2(t.month), rc::pad2(t.day), rc::pad2(t.hour), rc::pad2(t.minute));
}

std::string oneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += c == '\n' ? std::string(", ") : std::string(1, c);
  return line;
}

}  // namespace

void GameController::OpenProgress() {
  if (!progressPanel) return;
  LightTap();
  progressPanel->Open();
}

std::string GameController::exportProgress(std::string& writtenTo) {
  AFKTime now;
  if (app().clock) now.setDateTime(app().clock->localTime());
  const std::string code =
      writeProgressCode({saveToText(sv), playerSettingsToText(playerChoices), afkTimeToText(now)});
  rc::SettingsStore& store = *app().settings;
  writtenTo.clear();
  // A file the player can find and carry; a page's folder lives inside the browser, so it offers a download.
  if (app().folderVisible && store.hasFolder()) {
    const std::string kept = store.keepCopy("ridecity-export", code, "the exported progress");
    if (kept.rfind(app().dataDir, 0) == 0) writtenTo = std::filesystem::path(kept).filename().string();
  }
  return code;
}

std::optional<std::string> GameController::describeProgressCode(const std::string& text, std::string& why) {
  const std::optional<ProgressCode> code = readProgressCode(text, &why);
  if (!code) return std::nullopt;
  std::string summary = progressSummaryText(summarizeProgress(*saveFromText(code->record)));
  if (const std::optional<AFKTime> made = afkTimeFromText(code->lastSeen); made && !code->lastSeen.empty())
    summary += "\nmade " + dateText(made->dateTime());
  return summary;
}

void GameController::replaceProgress(const Save& next, const std::string& keptAs, const std::string& what) {
  // The current record goes to a file of its own first, so a change of mind loses nothing.
  app().settings->keepCopy(keptAs, saveToText(sv), what);
  sv = next;
  SavePrefs();
  // The scene starts over from the stored state, as after a launch.
  app().loadScene(scene().name());
}

bool GameController::importProgress(const std::string& text, std::string& why) {
  const std::optional<ProgressCode> code = readProgressCode(text, &why);
  if (!code) return false;
  rc::SettingsStore& store = *app().settings;
  if (!code->settings.empty()) {
    playerChoices = *playerSettingsFromText(code->settings);
    writePlayerSettings(store, playerChoices);
  }
  // The welcome-back panel counts the time away from when the code was made.
  if (!code->lastSeen.empty()) store.setString(afkTimeKey, code->lastSeen);
  replaceProgress(*saveFromText(code->record), "sv.before-import", "the progress before the import");
  return true;
}

std::vector<KeptProgress> GameController::keptProgress() {
  std::vector<KeptProgress> list;
  const rc::SystemClock system;
  const rc::Clock& clock = app().clock ? *app().clock : static_cast<const rc::Clock&>(system);
  const int64_t offset = localOffset(clock);
  std::vector<std::string> texts;
  for (const rc::KeptCopy& copy : app().settings->keptCopies(saveKey)) {
    const std::optional<Save> kept = saveFromText(copy.text);
    if (!kept) continue;
    int64_t time = copy.time;
    // A whole settings file says when it was last seen in its own record.
    if (time < 0 && copy.settings) {
      auto at = copy.settings->strings.find(afkTimeKey);
      if (at != copy.settings->strings.end())
        if (const std::optional<AFKTime> t = afkTimeFromText(at->second); t && t->date[0] > 1)
          time = rc::secondsFromDateTime(t->dateTime()) - offset;
    }
    KeptProgress entry;
    entry.title = titleOf(copy.kind);
    entry.when = time >= 0 ? dateText(rc::dateTimeFromSeconds(time + offset)) : "";
    entry.summary = oneLine(progressSummaryText(summarizeProgress(*kept)));
    entry.path = copy.path;
    entry.time = time;
    list.push_back(std::move(entry));
    texts.push_back(copy.text);
  }
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return list[a].time > list[b].time; });
  // The same progress kept twice shows once, as its newest copy.
  std::vector<KeptProgress> newestFirst;
  std::set<std::string> seen;
  for (std::size_t i : order)
    if (seen.insert(texts[i]).second) newestFirst.push_back(list[i]);
  return newestFirst;
}

bool GameController::restoreProgress(const std::string& path, std::string& why) {
  for (const rc::KeptCopy& copy : app().settings->keptCopies(saveKey)) {
    if (copy.path != path) continue;
    std::string problem;
    const std::optional<Save> kept = saveFromText(copy.text, &problem);
    if (!kept) {
      why = "the copy cannot be used: " + problem;
      return false;
    }
    replaceProgress(*kept, "sv.before-restore", "the progress before the restore");
    return true;
  }
  why = "the copy is no longer there";
  return false;
}
