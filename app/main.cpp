// Ridecity: command line, then the windowed or the headless platform.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <limits>
#include <sstream>

#include "NumberOption.h"
#include "city/Assets.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/services/Config.h"
#include "platform/services/NamedFiles.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/services/DiskFileSystem.h"
#include "scenes/BusyScene.h"
#include "scenes/Game.h"
#ifdef RIDECITY_HAS_SDL
#include "platform/sdl/Desktop.h"
#endif

namespace fs = std::filesystem;
using ridecity::finiteWithin;
using ridecity::wholeWithin;

namespace {

// The values CLI11 writes while parsing. A member's initial value is what a run gets when its
// option is absent. An empty string stands for an option that was not given, except that runGame
// tells an explicitly empty --data-dir apart by counting it.
struct Options {
  bool headless = false;
  std::string dataDir;
  std::string config;
  uint64_t seed = 1;
  double dt = 1.0 / 60.0;
  std::string clock;
  std::string script;
  std::string dump;
  std::string screenshot;
  std::string window = "540x960";
  double seconds = 0.0;
  bool developer = false;
  std::string record;
  std::string replay;
  std::string scene;
  std::string importFile;
  std::string words = "desktop";
};

// A variable that is set but empty counts as unset; joining an empty path with "ridecity" would
// otherwise name a folder relative to the working directory. XDG_DATA_HOME wins over HOME.
std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "ridecity").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "ridecity").string();
  // With neither variable usable, the folder is relative to wherever the program was started.
  return "ridecity-data";
}

// Writes size only on success, so the caller must not use it after false.
bool parseWindow(const std::string& text, glm::ivec2& size) {
  int w = 0, h = 0;
  char x = 0, tail = 0;
  std::istringstream in(text);
  // The extra read into tail has to fail: "540x960" leaves nothing to read and passes, while
  // "540x960px" yields 'p' and is refused. Each side must be from 64 to 16384.
  if (!(in >> w >> x >> h) || x != 'x' || (in >> tail) || w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  size = {w, h};
  return true;
}

// Prints the message and returns the exit code, so callers can write "return fail(...)". The
// default 2 is for input the run cannot use, such as a bad option, config or script; callers pass
// 1 when the work itself failed.
int fail(const std::string& message, int code = 2) {
  std::cerr << "ridecity: " << message << '\n';
  return code;
}

// The reason the dump could not be written, empty when it was.
std::string writeDump(rc::App& app, const std::string& file) { return rc::writeOutputFile(file, app.dump().dump(1) + '\n'); }

// A recording ends with the run, whatever ended it; the last check holds the state at the end.
int finishRecording(rc::ReplayRecorder* recorder, rc::App& app, int code) {
  // A run that already failed keeps its own code; a replay that cannot be written turns only a
  // successful run into 1. Without a recorder the code passes straight through.
  if (recorder && !recorder->finish(app)) return code ? code : fail("cannot write the replay " + recorder->file(), 1);
  return code;
}

// An unreadable replay exits with 2, and one that plays but does not match exits with 1, so a
// script can tell the two apart. The log is quiet and is given no file.
int runReplay(const std::string& file, const rc::ConfigValues& config) {
  std::string why;
  auto replay = rc::readReplayFile(file, &why);
  if (!replay) return fail(file + ": " + why);
  rc::Log log;
  log.quiet = true;
  const rc::ReplayResult result = rc::playReplay(ridecityGame(), *replay, config, log);
  if (!result.matched) return fail(file + ": " + result.error, 1);
  std::cout << fmt::format("{}: {} frames, {} checks, {:.1f} s of game time: every checksum matches\n", file,
                           result.frames, result.checks, result.gameTime);
  return 0;
}

// Runs the script, then the extra seconds, then takes the screenshot and the dump, and quits last,
// so both outputs show the game before its quit. Each return goes through finishRecording, which
// closes the recording on failures too.
int runHeadless(const Options& o, const rc::HeadlessOptions& ho, const std::vector<rc::ScriptCommand>& script,
                rc::ReplayRecorder* recorder, rc::Log& log) {
  rc::HeadlessHost host(ridecityGame(), ho, log);
#ifdef RIDECITY_HAS_SDL
  host.capture = rc::captureOffscreen;
#endif
  rc::ScriptRunner runner;
  rc::ScriptError error;
  // fail runs while the arguments are evaluated, so the script's error is printed before any
  // trouble with the recording.
  if (!runner.run(host, script, error)) return finishRecording(recorder, host.app(), fail(error.text()));
  // Rounds up to whole frames: 0.5 s at 0.2 s a frame is 2.5, so 3 frames run. Taking off 1e-4
  // first keeps a quotient that rounding left a hair above 60 from becoming 61. The cast fits
  // because runGame has refused larger counts.
  if (!host.quitted() && o.seconds > 0) host.runFrames(static_cast<int>(std::ceil(o.seconds / o.dt - 1e-4)));
  if (!o.screenshot.empty() && !host.quitted()) {
    if (auto why = host.screenshot(o.screenshot); !why.empty()) return finishRecording(recorder, host.app(), fail(why, 1));
  }
  if (!o.dump.empty())
    if (auto why = writeDump(host.app(), o.dump); !why.empty())
      return finishRecording(recorder, host.app(), fail("cannot write the dump to " + o.dump + ": " + why, 1));
  // With neither a script nor a dump file, the state goes to standard output.
  if (o.script.empty() && o.dump.empty()) std::cout << host.app().dump().dump(1) << '\n';
  // The script may have quit the game already. The question about the final save comes after this,
  // so that the save made on quitting can count.
  if (!host.quitted()) host.quit();
  if (const std::string why = host.finalSaveProblem(); !why.empty())
    return finishRecording(recorder, host.app(), fail(why, 1));
  return finishRecording(recorder, host.app(), 0);
}

// A second start on a data folder in use: says so (in its window, which writes nothing) and stops non-zero.
int refuseBusyFolder(const Options& o, glm::ivec2 screen, rc::ConfigValues config) {
  std::cerr << "ridecity: " << busyMessage << " (" << o.dataDir << ")\n";
#ifdef RIDECITY_HAS_SDL
  if (!o.headless) {
    rc::Log log;
    rc::DesktopOptions d;
    // No data folder: the message's run keeps nothing on disk, not even the window's place.
    d.app.screen = screen;
    d.app.firstScene = busyScene;
    d.app.config = std::move(config);
    d.screenshotFile = o.screenshot;
    d.seconds = o.seconds;
    d.restoreWindow = false;
    rc::runDesktop(ridecityGame(), d, log);
  }
#else
  (void)screen;
  (void)config;
#endif
  // The result of the message's window is dropped: the exit code is 1 with or without a window.
  return 1;
}

// The progress code in the file given to --import, handed to the game to offer; a file that cannot be read is
// handed on with its reason, so the game says why.
rc::HandedText importedFile(const std::string& file) {
  rc::HandedText handed{file, {}, {}};
  rc::DiskFileSystem disk;
  const rc::FileRead read = disk.read(file);
  if (read.ok)
    handed.text = read.text;
  else
    handed.error = read.error;
  return handed;
}

}  // namespace

// The order matters: the config, the window size, the clock and the script are checked before the
// data folder is made, and the folder is locked before the log in it is opened.
static int runGame(int argc, char** argv) {
  Options o;
  CLI::App cli{"Ridecity: an idle city game. Buy cars, let passengers ride, tap to speed the traffic up."};
  cli.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
  cli.add_option("--data-dir", o.dataDir, "Folder of the saved settings and the log (default: the user's data folder)");
  cli.add_option("--config", o.config, "Release values file: ad keys and addresses (default: config.json in the assets)");
  cli.add_option("--seed", o.seed, "Seed of the random generator, 0 to 4294967295")->check(wholeWithin(0, UINT32_MAX));
  // The lower bound also keeps the later division of seconds by dt away from zero.
  cli.add_option("--dt", o.dt, "Frame time in seconds when headless")->check(finiteWithin(0.001, 1.0 / 3.0));
  cli.add_option("--clock", o.clock, "Start the wall clock at YYYY-MM-DDTHH:MM:SS (headless: default now)");
  cli.add_option("--script", o.script, "Run the automation script FILE")->check(CLI::ExistingFile);
  cli.add_option("--dump", o.dump, "Write the state dump to FILE at the end");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE");
  cli.add_option("--window", o.window, "Window or screen size WxH (default 540x960)");
  cli.add_option("--seconds", o.seconds, "Run this many game seconds after the script")
      ->check(finiteWithin(0.0, std::numeric_limits<double>::max()));
  cli.add_flag("--developer", o.developer, "Show the developer controls (the money grant button)");
  auto* record = cli.add_option("--record", o.record, "Record the run as a replay in FILE");
  cli.add_option("--replay", o.replay, "Run the replay FILE headless and check it matches; exits 1 on a mismatch")
      ->check(CLI::ExistingFile)
      ->excludes(record);
  cli.add_option("--import", o.importFile, "Offer the progress code in FILE to replace the progress, as Import does");
  cli.add_option("--words", o.words, "Word the texts that name where progress is kept as on desktop, page or phone "
                                     "(tests compare the page's pictures with these)")
      ->check(CLI::IsMember({"desktop", "page", "phone"}));
  cli.add_option("--scene", o.scene, "Start in the named scene instead of the consent scene (tests use \"Main\")");
  cli.set_version_flag("--version", "ridecity " RIDECITY_VERSION);
  cli.footer(
      "Keys in the window: Esc closes the panel on top, or asks before quitting; + and - zoom the map;\n"
      "1 to 4 choose the shop's tabs; F11 toggles full screen. The window keeps its size and place between\n"
      "runs unless --window is given.");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the text here. Its exit gives 0 for --help and --version; its various error
    // numbers all become 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  // A release cannot run with a bad ad key or address: stop before anything starts.
  const std::string configFile = o.config.empty() ? assetsDir() + "/config.json" : o.config;
  rc::ConfigRead config = rc::readConfigFile(ridecityGame().configSchema, configFile);
  if (!config.values) return fail(config.error);
  for (const auto& warning : config.warnings) std::cerr << "ridecity: " << warning << '\n';

  // An empty name would otherwise look like an absent option further down and silently select the
  // default folder.
  if (cli.count("--data-dir") > 0 && o.dataDir.empty()) return fail("--data-dir needs a folder, got an empty name");
  // The same formula as in runHeadless, tested as a double before it is cast to int there. For
  // example, 3000000 seconds at 0.001 is 3e9 frames, past the int limit of 2147483647.
  if (o.headless && std::ceil(o.seconds / o.dt - 1e-4) > std::numeric_limits<int>::max())
    return fail(fmt::format("--seconds {} is more frames than a run can count at --dt {}", o.seconds, o.dt));
  // Leaves before the data folder is made or locked; --window, --clock and --script are not looked
  // at.
  if (!o.replay.empty()) return runReplay(o.replay, *config.values);

  glm::ivec2 screen;
  if (!parseWindow(o.window, screen)) return fail("--window needs WxH, for example 540x960, got \"" + o.window + "\"");
  std::optional<int64_t> clockStart;
  if (!o.clock.empty()) {
    clockStart = rc::parseIsoTime(o.clock);
    if (!clockStart)
      return fail("--clock needs YYYY-MM-DDTHH:MM:SS on a real date of the years 0001 to 9999, got \"" + o.clock + "\"");
  }
  std::vector<rc::ScriptCommand> script;
  if (!o.script.empty()) {
    // Read as a replay is: a regular file of a bounded size, never waited on.
    const rc::InputRead text = rc::readInputFile(o.script, rc::ReplayLimits::fileBytes);
    if (!text.text) return fail("cannot read the script " + o.script + ": " + text.error);
    rc::ScriptError error;
    if (!rc::ScriptRunner::parse(*text.text, script, error)) return fail(o.script + ": " + error.text());
  }
  if (o.dataDir.empty()) o.dataDir = defaultDataDir();
  std::error_code ec;
  // A folder that already exists is no error.
  fs::create_directories(o.dataDir, ec);
  if (ec) return fail("cannot make the data folder " + o.dataDir + ": " + ec.message(), 1);
  // Held to the end of the process: two runs on one folder would overwrite each other's progress.
  rc::DataFolderLock::Result locked = rc::DataFolderLock::Result::Unlocked;
  std::string lockProblem;
  // Must stay a named local: it is declared before the log and the recorder, so it is destroyed
  // after them.
  const std::unique_ptr<rc::DataFolderLock> lock = rc::DataFolderLock::take(o.dataDir, locked, lockProblem);
  // Leaves before the log is opened, so this run does not write into the log of the run holding
  // the folder.
  if (locked == rc::DataFolderLock::Result::Busy) return refuseBusyFolder(o, screen, std::move(*config.values));
  rc::Log log((fs::path(o.dataDir) / "ridecity.log").string());
  if (locked == rc::DataFolderLock::Result::Unlocked) log.line("data folder: " + lockProblem + "; playing without the lock");

  rc::AppOptions app;
  app.dataDir = o.dataDir;
  app.seed = o.seed;
  app.screen = screen;
  app.developer = o.developer;
  app.firstScene = o.scene;
  app.host = o.words == "page" ? rc::HostKind::Page : o.words == "phone" ? rc::HostKind::Phone : rc::HostKind::Desktop;
  app.config = std::move(*config.values);
  if (!o.importFile.empty()) app.handed = importedFile(o.importFile);

  // A recording runs on a clock that moves with game time, so its replay sees the same clock.
  std::unique_ptr<rc::ReplayRecorder> recorder;
  if (!o.record.empty()) {
    // Fixes the start time even without --clock, so the recording's header and the host below get
    // the same value.
    clockStart = clockStart.value_or(rc::secondsFromDateTime(rc::SystemClock().localTime()));
    // The header's first scene is worked out from app, so app has to be filled in before this.
    recorder = std::make_unique<rc::ReplayRecorder>(
        o.record, rc::ReplayHeader{rc::replayFormatVersion, o.seed, o.developer, *clockStart,
                                   rc::firstSceneOf(ridecityGame(), app)});
    if (!recorder->ok()) return fail("cannot write the replay " + o.record + ": " + recorder->openError(), 1);
  }

  if (o.headless) {
    rc::HeadlessOptions ho;
    ho.app = app;
    ho.frameTime = static_cast<float>(o.dt);
    // The game-time clock counts wall-clock time, so it starts from the local time's fields.
    ho.clockStart = clockStart.value_or(rc::secondsFromDateTime(rc::SystemClock().localTime()));
    // A plain pointer: the recorder stays owned by runGame and outlives the host.
    ho.recorder = recorder.get();
    ho.pagesDir = assetsDir();
    return runHeadless(o, ho, script, recorder.get(), log);
  }
#ifdef RIDECITY_HAS_SDL
  rc::DesktopOptions d;
  d.app = app;
  d.clockStart = clockStart;
  d.script = script;
  d.dumpFile = o.dump;
  d.screenshotFile = o.screenshot;
  d.seconds = o.seconds;
  // Counts the option instead of comparing its text, so an explicit --window 540x960 still
  // overrides the remembered place.
  d.restoreWindow = cli.count("--window") == 0;
  d.recorder = recorder.get();
  d.pagesDir = assetsDir();
  d.soundsDir = assetsDir() + "/sounds";
  return rc::runDesktop(ridecityGame(), d, log);
#else
  return fail("this build has no window; run with --headless", 1);
#endif
}

int main(int argc, char** argv) {
  // A damaged asset or similar stops the game with its message; nothing stored is touched by that.
  try {
    // By the time the handler prints, runGame's locals have been destroyed, the folder lock among
    // them.
    return runGame(argc, argv);
  } catch (const std::exception& e) {
    return fail(e.what(), 1);
  }
}
