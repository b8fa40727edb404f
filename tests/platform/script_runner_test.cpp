// The script runner on a tiny test game: every command, bad lines with their numbers, and relaunch versus crash.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/app/App.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/services/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace rc;
using rc::test::TempFolder;

namespace {

// The test game's only behaviour: a stored count that calls, clicks and setters change.
class Counter : public Component {
public:
  int count = 0;
  int pauses = 0;
  int resumes = 0;
  void onCreate() override {
    // The count comes back from the settings, so after a crash it shows what had reached the disk
    // and not what was last set.
    count = app().settings->getInt("count");
    Automation& automation = scene().automation;
    automation.addCall("Add", [this](const Automation::Args& args) {
      add(argInt(args, 0));
      return std::string();
    });
    automation.addSetter("counter", [this](const std::string& path, const std::string& value) {
      if (path != "count") return "no field \"" + path + "\"";
      // Changes the count in memory and stores nothing. The new number reaches the settings with
      // the next add().
      count = parseIntStrict(value);
      return std::string();
    });
    automation.addSection("counter", [this] {
      return nlohmann::ordered_json{{"count", count},     {"pauses", pauses},
                                    {"resumes", resumes}, {"clock", formatIsoTime(app().clock->now())},
                                    {"frames", scene().frameCount()}};
    });
  }
  void onPause() override { ++pauses; }
  void onResume() override { ++resumes; }
  // Stores the total after each change, but setInt alone does not reach the disk: a crash before
  // the next flush loses it.
  void add(int n) {
    count += n;
    app().settings->setInt("count", count);
  }
};

void buildStart(Scene& scene) {
  Object& canvas = scene.spawn("Canvas");
  canvas.add<RectTransform>();
  canvas.add<Canvas>();
  canvas.add<EventSystem>();
  // Spawned ahead of the button because the listener below holds a reference to it. Both belong to
  // the same scene.
  Counter& counter = scene.spawn("Counter").add<Counter>();
  Object& go = scene.spawn("Go", &canvas.transform);
  go.add<RectTransform>().sizeDelta = {100, 100};  // at the centre: pixel (270, 480)
  go.add<Image>();
  go.add<Button>().addListener([&counter] { counter.add(1); });
  scene.spawn("Loose");
}

const GameDefinition& testGame() {
  // Static, so the reference handed out stays valid for as long as a host uses it, relaunches
  // included.
  static const GameDefinition game{{{"Start", buildStart}}, nullptr, "Start"};
  return game;
}

// A gate ahead of "Start" that, once passed, moves straight on at every launch, as a consent screen does.
class Gate : public Component {
public:
  void onCreate() override {
    if (app().settings->has("passed")) app().loadScene("Start");
    scene().automation.addCall("Pass", [this](const Automation::Args&) {
      app().settings->setInt("passed", 1);
      app().loadScene("Start");
      return std::string();
    });
  }
};

const GameDefinition& gatedGame() {
  static const GameDefinition game{
      {{"Gate", [](Scene& scene) { scene.spawn("Gate").add<Gate>(); }}, {"Start", buildStart}}, nullptr, "Gate"};
  return game;
}

struct RunnerFixture {
  explicit RunnerFixture(const GameDefinition& game = testGame()) {
    log.quiet = true;
    options.app.dataDir = folder.path;
    options.frameTime = 0.1f;
    options.clockStart = *parseIsoTime("2024-05-01T12:00:00");
    // Built last, from options that are complete by now. Being declared after folder, log and
    // options, the host is also destroyed before them.
    host = std::make_unique<HeadlessHost>(game, options, log);
  }
  // Parses and runs a script; returns the error text, empty on success.
  std::string run(const std::string& source) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    // The whole script is parsed first, so a mistake on its last line keeps the first line from
    // running.
    if (!ScriptRunner::parse(source, commands, error)) return error.text();
    if (!runner.run(*host, commands, error)) return error.text();
    return {};
  }
  nlohmann::json dumped(const std::string& file) { return nlohmann::json::parse(folder.read(file)); }
  // Looked up anew at each call, because a relaunch, a crash or a scene change replaces the
  // Counter. The current scene must have one, so this cannot be used in the gate scene.
  Counter& counter() { return *host->app().scene().findComponent<Counter>(); }

  TempFolder folder;
  Log log;
  HeadlessOptions options;
  std::unique_ptr<HeadlessHost> host;
  ScriptRunner runner;
};

}  // namespace

TEST(ScriptRunner, ABadLineIsReportedWithItsNumberBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"jump 3", "unknown command \"jump\""},
      {"frames", "wrong number of arguments"},
      {"frames 2 3", "wrong number of arguments"},
      {"frames -1", "negative"},
      {"frames ten", "not a 32-bit integer"},
      {"wait soon", "not a number"},
      {"wait nan", "not a number"},
      {"wait -inf", "not a number"},
      {"frames 2147483648", "not a 32-bit integer"},
      {"tap 10", "wrong number of arguments"},
      {"tap 10 y", "not a number"},
      {"drag 0 0 10 10 0", "STEPS"},
      {"drag 0 0 10 10 2.5", "whole number"},
      {"drag 0 0 10 10 nan", "whole number"},
      {"clock 60", "+SECONDS"},
      {"clock +-5", "+SECONDS"},
      {"clock +5x", "+SECONDS"},
      {"clock set 2024-13-01T00:00:00", "YYYY-MM-DDTHH:MM:SS"},
      {"clock set", "YYYY-MM-DDTHH:MM:SS"},
      {"pause now", "wrong number of arguments"},
      {"call", "wrong number of arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RunnerFixture f;
    const std::string error = f.run(std::string("# a comment\n\ncall Add 1\n") + c.line + "\nframes 1\n");
    EXPECT_EQ(error.rfind("script line 4: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(f.counter().count, 0) << "nothing ran";
  }
}

TEST(ScriptRunner, CommandsDriveTheGame) {
  RunnerFixture f;
  const std::string dump = f.folder.file("state.json");
  const std::string error = f.run(R"(# every command but the ends
frames 3
wait 0.5       # five frames of 0.1 s
call Add 2
click Go
tap 270 480
tap 10 10      # misses
drag 270 480 270 900 4   # leaves the button: no click
set counter.count 40
call Add 1
pause
pause
resume
clock set 2030-01-01T00:00:00
clock +3600
dump )" + dump + "\n");
  ASSERT_EQ(error, "");
  const auto doc = f.dumped("state.json");
  // Add makes 2, the click 3 and the first tap 4. The miss and the drag change nothing, set makes
  // it 40 and the last Add 41.
  EXPECT_EQ(doc["counter"]["count"], 41);
  EXPECT_EQ(doc["counter"]["pauses"], 1);
  EXPECT_EQ(doc["counter"]["resumes"], 2) << "the cold start counts as a resume";
  EXPECT_EQ(doc["counter"]["clock"], "2030-01-01T01:00:00");
  // In script order: frames, wait, click, two taps, and 6 for a drag of 4 steps, 17 together. The
  // call, set, pause, resume and clock lines take no frame.
  EXPECT_EQ(doc["counter"]["frames"], 3 + 5 + 1 + 1 + 1 + 6);
  EXPECT_EQ(doc["prefs"]["count"], 41);
  EXPECT_FALSE(f.runner.quitted());
}

TEST(ScriptRunner, TheWallClockMovesWithGameTime) {
  RunnerFixture f;
  // 600 frames of 0.1 s move the clock from 12:00:00 to 12:01:00, then the clock line takes 30 s
  // back.
  ASSERT_EQ(f.run("wait 60\nclock -30\ndump " + f.folder.file("d.json") + "\n"), "");
  EXPECT_EQ(f.dumped("d.json")["counter"]["clock"], "2024-05-01T12:00:30");
}

TEST(ScriptRunner, FailingCommandsStopTheRunWithTheirLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"call Nope", "unknown call \"Nope\" in the scene \"Start\"; known calls: Add"},
      {"call Add many", "Add: \"many\" is not a 32-bit integer"},
      {"call Add", "missing argument 1"},
      {"set counter.speed 2", "no field \"speed\""},
      {"set gc.speed 2", "settable roots: counter"},
      {"set counter.count x", "not a 32-bit integer"},
      {"click Nowhere", "no object named \"Nowhere\""},
      {"click Loose", "not an interface object"},
      {"screenshot shot.png", "no renderer"},
      {"dump /nonexistent-folder/d.json", "cannot write"},
      {"wait 1e30", "more frames than a run can count"},
      {"clock +1e30", "past 9999-12-31T23:59:59"},
      {"clock +1e18", "past 9999-12-31T23:59:59"},
      {"clock -1e18", "before 0001-01-01T00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RunnerFixture f;
    const std::string error = f.run(std::string("frames 1\n") + c.line + "\ncall Add 5\n");
    EXPECT_EQ(error.rfind("script line 2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(f.counter().count, 0) << "the run stopped at the failing line";
  }
}

TEST(ScriptRunner, ClickingAHiddenObjectFails) {
  RunnerFixture f;
  f.host->app().scene().find("Go")->setActive(false);
  EXPECT_NE(f.run("click Go\n").find("not shown"), std::string::npos);
}

TEST(ScriptRunner, RelaunchKeepsStoredValuesAndCrashLosesUnflushedOnes) {
  RunnerFixture f;
  // The relaunch saves the 3. The next Add makes 7 in memory, but two frames are only 0.2 s, short
  // of the one-second schedule, so the crash throws the added 4 away.
  ASSERT_EQ(f.run("call Add 3\nrelaunch\ncall Add 4\nframes 2\ncrash\n"), "");
  EXPECT_EQ(f.counter().count, 3);
  EXPECT_EQ(f.counter().resumes, 1) << "a fresh start";
  // 3 + 4 = 7, and 1.1 s of frames is more than the second, so this time the flush gets there
  // before the crash.
  ASSERT_EQ(f.run("call Add 4\nwait 1.1\ncrash\n"), "");
  EXPECT_EQ(f.counter().count, 7) << "flushed by the once-a-second schedule";
}

TEST(ScriptRunner, QuitEndsTheRunAndFlushes) {
  RunnerFixture f;
  ASSERT_EQ(f.run("call Add 2\nquit\ncall Add 100\n"), "");
  EXPECT_TRUE(f.runner.quitted());
  EXPECT_TRUE(f.host->quitted());
  EXPECT_EQ(f.counter().count, 2);
  EXPECT_NE(f.folder.read("settings.json").find("\"count\": 2"), std::string::npos);
}

TEST(ScriptRunner, ScriptsRunWhereThePlayerIsOnceTheScenesHaveSettled) {
  RunnerFixture f(gatedGame());
  EXPECT_EQ(f.run("call Add 1\n"), "script line 1: unknown call \"Add\" in the scene \"Gate\"; known calls: Pass");
  // A change asked for by a line is in place for the next one, and a relaunch starts past the gate.
  ASSERT_EQ(f.run("call Pass\ncall Add 2\nrelaunch\ncall Add 1\n"), "");
  EXPECT_EQ(f.host->app().scene().name(), "Start");
  // Pass stores the passed gate and opens Start, Add 2 gives 2, the relaunch gets through the gate
  // on its own, and Add 1 makes 3.
  EXPECT_EQ(f.counter().count, 3);
  EXPECT_EQ(f.host->app().scene().frameCount(), 0) << "the line runs right after the scene has started";

  // A new run's first line, with the gate passed before.
  f.host->quit();
  // The new host is built before the assignment destroys the old one, so it relies on the quit()
  // above having flushed the count of 3 and the passed gate.
  f.host = std::make_unique<HeadlessHost>(gatedGame(), f.options, f.log);
  // Building a host does not yet carry out the gate's request. run() lets the scenes settle before
  // its first line.
  EXPECT_EQ(f.host->app().scene().name(), "Gate");
  ScriptRunner fresh;
  std::vector<ScriptCommand> commands;
  ScriptError error;
  ASSERT_TRUE(ScriptRunner::parse("call Add 4\nset nothing.here 1\n", commands, error));
  EXPECT_FALSE(fresh.run(*f.host, commands, error));
  EXPECT_EQ(error.text(), "script line 2: cannot set \"nothing.here\" in the scene \"Start\"; settable roots: counter");
  EXPECT_EQ(f.counter().count, 7);
}
