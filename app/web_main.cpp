// Ridecity in the browser: the page's parameters, the data folder in IndexedDB, then the web platform.
#include <emscripten.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <iostream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "city/Assets.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/services/Config.h"
#include "platform/services/Log.h"
#include "platform/web/IdbFileSystem.h"
#include "platform/web/TabLock.h"
#include "platform/web/WebRun.h"
#include "scenes/Game.h"

namespace {

const char* const dataFolder = "/data";

std::unique_ptr<rc::Log> log;
std::unique_ptr<rc::WebRun> run;
// The page's recording of its run, when it was opened with record=1.
std::unique_ptr<rc::ReplayRecorder> recorder;
const char* const recordingFile = "/tmp/page.replay";
// What the last call of the test hook hands back to the page.
std::string hookAnswer;
// Set for pages served from loopback and opened with automation=1, the only ones the test hook answers.
bool automation = false;

// One parameter of the page's address; empty when absent. The caller frees it.
EM_JS(char*, readPageParameter, (const char* name), {
  const text = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

// The page was served from this machine itself: the only pages whose address may turn the test hook on, so a link
// from elsewhere can neither script a player's game nor send its reports to another server.
EM_JS(int, pageIsLoopback, (), {
  const host = location.hostname;
  return host === "127.0.0.1" || host === "localhost" || host === "[::1]" ? 1 : 0;
});

std::string pageParameter(const char* name) {
  char* value = readPageParameter(name);
  std::string text = value ? value : "";
  free(value);
  return text;
}

// Says on the page why the game cannot start.
void showFailure(const std::string& why) {
  std::cerr << "ridecity: " << why << '\n';
  EM_ASM({ if (Module.onGameFailed) Module.onGameFailed(UTF8ToString($0)); }, why.c_str());
}

// The packed config file; on a page opened with automation=1, the keys of the config parameter (one JSON object,
// as a desktop run's --config file) replace its values, so a test can point the back-end at its own server.
rc::ConfigRead readPageConfig(const std::string& file) {
  const std::string extra = automation ? pageParameter("config") : "";
  if (extra.empty()) return rc::readConfigFile(ridecityGame().configSchema, file);
  std::ifstream in(file, std::ios::binary);
  std::stringstream packed;
  packed << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(packed.str(), nullptr, false);
  const nlohmann::json changes = nlohmann::json::parse(extra, nullptr, false);
  rc::ConfigRead failed;
  if (!doc.is_object()) failed.error = "config " + file + ": must be one JSON object of keys and values";
  if (!changes.is_object()) failed.error = "config parameter: must be one JSON object of keys and values";
  if (!failed.error.empty()) return failed;
  doc.update(changes);
  return rc::readConfig(ridecityGame().configSchema, doc.dump(), file + " with the config parameter");
}

void start(const std::string& mountError, bool tabLocked) {
  log = std::make_unique<rc::Log>(std::string(dataFolder) + "/ridecity.log");
  if (!mountError.empty()) log->line("store: IndexedDB could not be read (" + mountError + "); the game starts new");
  if (!tabLocked) log->line("store: this browser has no Web Locks; a second tab of the game is not stopped");
  const std::string assets = assetsDir();
  automation = pageParameter("automation") == "1" && pageIsLoopback();
  rc::ConfigRead config = readPageConfig(assets + "/config.json");
  if (!config.values) return showFailure(config.error);
  for (const auto& warning : config.warnings) log->line(warning);

  rc::WebOptions options;
  options.app.dataDir = dataFolder;
  // The folder lives in the browser's store, out of the player's reach: a code is offered as a download instead.
  options.app.folderVisible = false;
  options.app.config = std::move(*config.values);
  options.app.firstScene = pageParameter("scene");
  options.app.developer = pageParameter("developer") == "1";
  if (const std::string seed = pageParameter("seed"); !seed.empty()) options.app.seed = std::stoull(seed);
  options.pagesDir = assets;
  options.pagesUrl = "pages/";
  options.soundPack = "ridecity.sounds";
  if (const std::string clock = pageParameter("clock"); !clock.empty()) {
    options.clockStart = rc::parseIsoTime(clock);
    if (!options.clockStart) return showFailure("the clock parameter needs YYYY-MM-DDTHH:MM:SS, got \"" + clock + "\"");
  }
  // A recording needs a clock that moves with game time, so its replay sees the same clock.
  if (automation && pageParameter("record") == "1") {
    if (!options.clockStart) return showFailure("record=1 needs the clock parameter");
    recorder = std::make_unique<rc::ReplayRecorder>(
        recordingFile, rc::ReplayHeader{rc::replayFormatVersion, options.app.seed, options.app.developer,
                                        *options.clockStart, rc::firstSceneOf(ridecityGame(), options.app)});
    if (!recorder->ok()) return showFailure("cannot write the page's recording");
    options.recorder = recorder.get();
  }
  std::string error;
  run = rc::WebRun::open(ridecityGame(), options, *log, error);
  if (!run) return showFailure(error);
  run->play();
  EM_ASM({ if (Module.onGameStarted) Module.onGameStarted(); });
}

bool hookAllowed() {
  if (run && automation) return true;
  hookAnswer = automation ? "the game has not started" : "the page was not opened from loopback with automation=1";
  return false;
}

}  // namespace

// The test hook, for pages opened with automation=1: scripts, the state dump and frame timings.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ridecityScript(const char* source) {
  if (!hookAllowed()) return hookAnswer.c_str();
  hookAnswer = run->runScript(source);
  return hookAnswer.c_str();
}

// Writes out the page's recording so far, closed by a check of the state now, and answers its text.
EMSCRIPTEN_KEEPALIVE const char* ridecityRecording() {
  if (!hookAllowed()) return hookAnswer.c_str();
  if (!recorder) {
    hookAnswer = "the page was not opened with record=1";
    return hookAnswer.c_str();
  }
  if (!recorder->finish(run->app())) {
    hookAnswer = "the page's recording could not be written";
    return hookAnswer.c_str();
  }
  std::ifstream in(recordingFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  hookAnswer = text.str();
  return hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ridecityDump() {
  if (!hookAllowed()) return hookAnswer.c_str();
  hookAnswer = run->app().dump().dump();
  return hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ridecityTimeFrames(int frames) {
  if (!hookAllowed()) return hookAnswer.c_str();
  hookAnswer = run->timeFrames(frames);
  return hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ridecityWidgetPlace(const char* path) {
  if (!hookAllowed()) return hookAnswer.c_str();
  hookAnswer = run->widgetPlace(path);
  return hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ridecityFitProblems() {
  if (!hookAllowed()) return hookAnswer.c_str();
  hookAnswer = run->fitProblems();
  return hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ridecityAudio() {
  if (!hookAllowed()) return hookAnswer.c_str();
  hookAnswer = run->audioReport();
  return hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE int ridecityStoreSynced() { return run && run->storeSynced() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void ridecityPageHide() {
  if (run) run->pageHide();
}

EMSCRIPTEN_KEEPALIVE void ridecityPageShow() {
  if (run) run->pageShow();
}
}

// Reads the data folder from IndexedDB and starts the game, once this tab holds the game's lock.
void mountAndStart(bool tabLocked) {
  try {
    rc::IdbFileSystem::mount(dataFolder, [tabLocked](const std::string& error) {
      try {
        start(error, tabLocked);
      } catch (const std::exception& e) {
        showFailure(e.what());
      }
    });
  } catch (const std::exception& e) {
    showFailure(e.what());
  }
}

int main() {
  rc::TabLock::acquire(mountAndStart, [](std::function<void()> moved) {
    if (run)
      run->handOver(std::move(moved));
    else
      moved();
  });
  return 0;
}
