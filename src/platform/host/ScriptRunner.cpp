/*
 * Turns script text into commands and plays them against a host, one after another. parse checks
 * names, argument counts and values first, so runOne and its helpers convert arguments without
 * catching errors again. run hands each command to runOne, which passes back an empty string for
 * success or the reason it failed, and run joins that reason to the command's line. Between
 * commands, settle runs frames until a pending scene change is done, so the next command meets the
 * new scene.
 */
#include "platform/host/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "platform/app/App.h"
#include "platform/host/ScriptHost.h"
#include "platform/services/AdScript.h"
#include "platform/services/Clock.h"
#include "platform/services/NamedFiles.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyTarget.h"
#include "platform/ui/RectTransform.h"

namespace rc {

std::string ScriptError::text() const { return fmt::format("script line {}: {}", line, message); }

namespace {

// Argument count limits of each command; -1 means any number.
struct Shape {
  int minArgs;
  int maxArgs;
};
// parse accepts only the names listed here. A new command also needs a branch in runOne, which
// otherwise falls through and reports success without doing anything.
const std::map<std::string, Shape> commandShapes = {
    {"frames", {1, 1}}, {"wait", {1, 1}},   {"call", {1, -1}},   {"click", {1, 1}},  {"tap", {2, 2}},
    {"drag", {5, 5}},   {"set", {2, 2}},    {"pause", {0, 0}},   {"resume", {0, 0}}, {"quit", {0, 0}},
    {"relaunch", {0, 0}}, {"crash", {0, 0}}, {"clock", {1, 2}},  {"dump", {1, 1}},   {"screenshot", {1, 1}},
    {"key", {1, 1}},
    {"ads", {1, 2}},
};

bool isNumber(const std::string& s) {
  try {
    parseFloatStrict(s);
    return true;
  } catch (...) {
    return false;
  }
}

// Returns the reason a command's argument values are refused, or an empty string. parse calls it
// after the count check, so reading args[0], or args[4] for drag, stays in range.
std::string checkArgs(const ScriptCommand& c) {
  const std::string& n = c.name;
  auto numeric = [&](size_t from, size_t to) {
    for (size_t i = from; i < to && i < c.args.size(); ++i)
      if (!isNumber(c.args[i])) return fmt::format("{}: \"{}\" is not a number", n, c.args[i]);
    return std::string();
  };
  if (n == "frames") {
    try {
      if (parseIntStrict(c.args[0]) < 0) return "frames: the count must not be negative";
    } catch (const std::exception& e) {
      return std::string("frames: ") + e.what();
    }
  }
  if (n == "key" && !isKeyName(c.args[0])) return fmt::format("key: no key named \"{}\"", c.args[0]);
  if (n == "wait") {
    if (auto e = numeric(0, 1); !e.empty()) return e;
    if (parseFloatStrict(c.args[0]) < 0) return "wait: the time must not be negative";
  }
  if (n == "tap" || n == "drag") {
    // Only the coordinates may be fractions; the fifth argument of drag has its own whole-number
    // check below.
    if (auto e = numeric(0, std::min<size_t>(c.args.size(), 4)); !e.empty()) return e;
  }
  if (n == "drag") {
    try {
      if (parseIntStrict(c.args[4]) < 1) return "drag: STEPS must be at least 1";
    } catch (const std::exception&) {
      return fmt::format("drag: STEPS must be a whole number, got \"{}\"", c.args[4]);
    }
  }
  if (n == "ads") return checkAdCommand(c.args);
  if (n == "clock") {
    const std::string& a = c.args[0];
    // A move must carry its sign with a digit right after it: +90 and -0.5 pass, while 90, + and
    // +.5 are refused.
    if (a == "set") {
      if (c.args.size() != 2 || !parseIsoTime(c.args[1]))
        return "clock set needs a time as YYYY-MM-DDTHH:MM:SS on a real date of the years 0001 to 9999";
    } else if (c.args.size() != 1 || a.size() < 2 || (a[0] != '+' && a[0] != '-') || !isdigit(static_cast<unsigned char>(a[1])) ||
               !isNumber(a)) {
      return "clock needs +SECONDS, -SECONDS or set YYYY-MM-DDTHH:MM:SS";
    }
  }
  return {};
}

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

}  // namespace

// Good commands are appended to out as they are read, so after a failure out holds the ones before
// the bad line. error is written only on failure.
bool ScriptRunner::parse(const std::string& source, std::vector<ScriptCommand>& out, ScriptError& error) {
  std::istringstream in(source);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The cut comes before the split into words, so no argument can contain a '#', even in the
    // middle of a word.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto words = splitWords(line);
    if (words.empty()) continue;
    ScriptCommand command{number, words[0], std::vector<std::string>(words.begin() + 1, words.end())};
    auto shape = commandShapes.find(command.name);
    if (shape == commandShapes.end()) {
      error = {number, fmt::format("unknown command \"{}\"", command.name)};
      return false;
    }
    const int count = static_cast<int>(command.args.size());
    if (count < shape->second.minArgs || (shape->second.maxArgs >= 0 && count > shape->second.maxArgs)) {
      error = {number, fmt::format("{}: wrong number of arguments ({})", command.name, count)};
      return false;
    }
    if (auto why = checkArgs(command); !why.empty()) {
      error = {number, why};
      return false;
    }
    out.push_back(std::move(command));
  }
  return true;
}

// Returns true both when the list is done and when a quit ends it early; quitted() tells whether
// it quit.
bool ScriptRunner::run(ScriptHost& host, const std::vector<ScriptCommand>& commands, ScriptError& error) {
  // The first line runs where the player is: a first scene that moves straight on has moved on.
  if (!commands.empty()) {
    if (auto why = settle(host); !why.empty()) {
      error = {commands.front().line, why};
      return false;
    }
  }
  for (const auto& command : commands) {
    if (auto why = runOne(host, command); !why.empty()) {
      error = {command.line, why};
      return false;
    }
    // The game itself may have asked to quit (a confirmed quit question).
    if (!quitted_ && host.app().quitRequested()) {
      host.quit();
      quitted_ = true;
    }
    if (quitted_) return true;
    if (auto why = settle(host); !why.empty()) {
      error = {command.line, why};
      return false;
    }
  }
  return true;
}

// Returns an empty string once no scene change is pending, without running a frame if none was. A
// requested quit counts as settled, so run can go on to act on it.
std::string ScriptRunner::settle(ScriptHost& host) {
  // A scene is replaced at the end of a frame, so frames run until no change is pending; a scene that asks for
  // another on every start would never settle.
  constexpr int mostFrames = 8;
  auto settled = [&host] { return !host.app().sceneChangePending() || host.app().quitRequested(); };
  for (int frame = 0; frame < mostFrames && !settled(); ++frame) host.runFrames(1);
  if (settled()) return {};
  return fmt::format("the scene \"{}\" kept changing for {} frames", host.app().scene().name(), mostFrames);
}

// Carries out one command and returns the reason it failed. Branches that only drive the host fall
// through to the empty string at the end.
std::string ScriptRunner::runOne(ScriptHost& host, const ScriptCommand& c) {
  const auto& a = c.args;
  if (c.name == "frames") {
    host.runFrames(parseIntStrict(a[0]));
  } else if (c.name == "wait") {
    // Part frames round up, and the small subtraction keeps a rounding error in the division from
    // adding a frame. At 1/60 s a frame, 0.51 s is 30.6 and runs 31 frames, while a quotient of
    // 30.00001 still runs 30.
    const double frames = std::ceil(parseFloatStrict(a[0]) / host.frameTime() - 1e-4);
    // Checked while still a double, as converting a value beyond int's range is undefined.
    if (frames > std::numeric_limits<int>::max())
      return fmt::format("wait: {} s is more frames than a run can count", a[0]);
    host.runFrames(static_cast<int>(frames));
  } else if (c.name == "call") {
    const std::vector<std::string> args(a.begin() + 1, a.end());
    // Recorded before it runs, so a call that fails is in the recording too.
    if (auto* recorder = host.app().recorder()) recorder->call(a[0], args);
    return host.app().scene().automation.call(a[0], args);
  } else if (c.name == "set") {
    if (auto* recorder = host.app().recorder()) recorder->set(a[0], a[1]);
    return host.app().scene().automation.set(a[0], a[1]);
  } else if (c.name == "click") {
    return click(host, a[0]);
  } else if (c.name == "tap") {
    const glm::vec2 p(parseFloatStrict(a[0]), parseFloatStrict(a[1]));
    host.pointerDown(p);
    host.pointerUp(p);
    host.runFrames(1);
  } else if (c.name == "drag") {
    const glm::vec2 from(parseFloatStrict(a[0]), parseFloatStrict(a[1]));
    const glm::vec2 to(parseFloatStrict(a[2]), parseFloatStrict(a[3]));
    const int steps = parseIntStrict(a[4]);
    host.pointerDown(from);
    host.runFrames(1);
    for (int i = 1; i <= steps; ++i) {
      // Each step is measured from the start, not from the last step, so rounding does not add up.
      // From x 0 to 100 in 4 steps the pointer goes to 25, 50, 75 and 100, with a frame at each.
      host.pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      host.runFrames(1);
    }
    host.pointerUp(to);
    host.runFrames(1);
  } else if (c.name == "pause") {
    host.pause();
  } else if (c.name == "resume") {
    host.resume();
  } else if (c.name == "quit") {
    host.quit();
    quitted_ = true;
  } else if (c.name == "relaunch") {
    host.relaunch();
  } else if (c.name == "crash") {
    host.crash();
  } else if (c.name == "clock") {
    return clock(host, a);
  } else if (c.name == "dump") {
    return dump(host, a[0]);
  } else if (c.name == "key") {
    host.app().key(a[0]);
    host.runFrames(1);
  } else if (c.name == "screenshot") {
    return host.screenshot(a[0]);
  } else if (c.name == "ads") {
    if (auto* recorder = host.app().recorder()) recorder->ads(a);
    return runAdCommand(host.app().ads(), a);
  }
  return {};
}

// Presses at the middle of the object's rectangle through the host's pointer, rather than telling
// the object itself. The object needs a RectTransform and must be active in the hierarchy, and the
// scene needs a Canvas to turn canvas units into screen points.
std::string ScriptRunner::click(ScriptHost& host, const std::string& name) {
  Scene& scene = host.app().scene();
  Object* object = scene.find(name);
  if (!object) return fmt::format("click: no object named \"{}\"", name);
  const RectTransform* rect = object->get<RectTransform>();
  const Canvas* canvas = scene.findComponent<Canvas>();
  if (!rect || !canvas) return fmt::format("click: \"{}\" is not an interface object", name);
  if (!object->activeInHierarchy()) return fmt::format("click: \"{}\" is not shown", name);
  const glm::vec2 centre = canvas->canvasToScreen(rect->canvasRect().center());
  host.pointerDown(centre);
  host.pointerUp(centre);
  host.runFrames(1);
  return {};
}

std::string ScriptRunner::dump(ScriptHost& host, const std::string& file) {
  if (auto why = writeOutputFile(file, host.app().dump().dump(1) + '\n'); !why.empty())
    return fmt::format("dump: cannot write \"{}\": {}", file, why);
  return {};
}

// Moves the script's clock to a given time or by a signed number of seconds. Recording comes after
// the move, so a refused jump is not recorded.
std::string ScriptRunner::clock(ScriptHost& host, const std::vector<std::string>& args) {
  GameTimeClock* clock = host.scriptClock();
  if (!clock) return "clock: the wall clock is real in this run (start with --clock to move it)";
  AppRecorder* recorder = host.app().recorder();
  if (args[0] == "set") {
    // parse has already refused a time that cannot be read, so there is a value to dereference.
    const int64_t t = *parseIsoTime(args[1]);
    clock->set(t);
    if (recorder) recorder->clockSet(t);
    return {};
  }
  const double seconds = parseFloatStrict(args[0]);
  // The game stores the times it sees and reads back only the years 1 to 9999.
  const double to = static_cast<double>(clock->now()) + seconds;
  if (to > static_cast<double>(latestSeconds))
    return fmt::format("clock: {} s moves the clock past 9999-12-31T23:59:59, the last time the game can store",
                       args[0]);
  if (to < static_cast<double>(earliestSeconds))
    return fmt::format("clock: {} s moves the clock before 0001-01-01T00:00:00, the first time the game can store",
                       args[0]);
  clock->jump(seconds);
  if (recorder) recorder->clockJump(seconds);
  return {};
}

}  // namespace rc
