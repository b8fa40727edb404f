/*
 * Turns a recorded run into text and back, one line for each step. parseReplay cuts the text into
 * bounded lines, reads the header in a fixed order, hands each later line to parseStep and passes
 * the finished step to RunBounds, which limits the totals. Damage is thrown as Bad from whatever
 * depth finds it and caught in parseReplay, which adds the line number and returns empty. The
 * format functions and the parser must agree on key words, word order and number forms, so a
 * change to one side needs the same change on the other.
 */
#include "platform/replay/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/services/AdScript.h"
#include "platform/services/DateTime.h"
#include "platform/services/LogText.h"
#include "platform/services/NamedFiles.h"
#include "platform/ui/KeyTarget.h"

namespace rc {

namespace {

using Kind = ReplayStep::Kind;
using Phase = PointerInput::Phase;

// formatReplayStep looks phases up with at(), which throws for a phase without an entry, so a new
// phase needs a word here and a branch in parseStep.
const std::map<Phase, const char*> pointerWords = {
    {Phase::Down, "down"}, {Phase::Move, "move"}, {Phase::Up, "up"}, {Phase::Wheel, "wheel"}};

// The settings as one line of JSON, in the settings file's own shape.
std::string storeJson(const SettingsData& data) {
  // The three groups exist from the start, so a store without settings still writes an empty
  // object for each of them.
  nlohmann::json doc = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
  for (const auto& [k, v] : data.ints) doc["ints"][k] = v;
  for (const auto& [k, v] : data.floats) doc["floats"][k] = v;
  for (const auto& [k, v] : data.strings) doc["strings"][k] = v;
  // Dumping without an indent keeps the document on one line, and JSON escapes any newline inside
  // a string, so the launch step cannot break into two lines.
  return doc.dump();
}

std::string words(const std::vector<std::string>& list) {
  std::string out;
  // Each word brings its own leading space, so the result can follow a key directly and an empty
  // list adds nothing.
  for (const auto& w : list) out += " " + w;
  return out;
}

// ---- Reading ----

// A damaged line; the reader adds the line number.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A piece of the file in a message: short and escaped, so a hostile file cannot flood the terminal.
std::string piece(std::string_view text) { return "\"" + logExcerpt(text, 40) + "\""; }

// The words of a line, at most ReplayLimits::wordsPerLine + 1 of them.
std::vector<std::string> split(const std::string& line) {
  // The one word past the limit is how callers notice a line that is too long, while a large store
  // at the end of a launch line is not split to its end.
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (out.size() <= ReplayLimits::wordsPerLine && in >> w) out.push_back(w);
  return out;
}

// Steps whose words are all values; launch and external end in free text.
void expectFewWords(const std::vector<std::string>& w) {
  if (w.size() > ReplayLimits::wordsPerLine)
    throw Bad(fmt::format("{} has more than {} values", piece(w[0]), ReplayLimits::wordsPerLine));
}

// A decimal number in the form the recorder writes: an optional minus, digits, a point, an exponent. The C
// parser also takes spaces, a plus and hex, which a replay never holds, so those are refused before it runs.
template <class T> bool parseDecimal(const std::string& text, T& value) {
  // Empty text must be refused here, because the C parser would consume nothing and the end test
  // below would still hold. The letters of "inf" and "nan" pass on purpose: number() then reports
  // them as not finite.
  if (text.empty() || text[0] == '+' || text.find_first_not_of("0123456789.eE+-infatyINFATY") != std::string::npos)
    return false;
  char* end = nullptr;
  // A float is parsed directly rather than through double, so it is rounded only once and comes
  // back as the value that was written.
  if constexpr (std::is_same_v<T, float>)
    value = std::strtof(text.c_str(), &end);
  else
    value = std::strtod(text.c_str(), &end);
  // Out of range comes back as infinity or a tiny value, which the finiteness check below sorts out.
  return end == text.c_str() + text.size();
}

template <class T> T number(const std::string& text, const char* what) {
  T value{};
  bool ok = false;
  if constexpr (std::is_floating_point_v<T>) {
    ok = parseDecimal(text, value);
  } else {
    // from_chars reports overflow and refuses a leading space or plus. It stops at the first
    // character that does not fit, so "12.5" or "12x" read as an integer ends early and fails the
    // end test.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    ok = ec == std::errc() && end == text.data() + text.size();
  }
  if (!ok) throw Bad(fmt::format("{} {} is not a number", what, piece(text)));
  // This catches "inf" and "nan" as well as overflow: "1e999" parses to infinity and is refused,
  // while "1e-999" comes back as zero or nearly so and is kept.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) throw Bad(fmt::format("{} {} is not finite", what, piece(text)));
  return value;
}

template <class T> T within(const std::string& text, const char* what, T low, T high) {
  // Both bounds are included. NaN would slip through the two comparisons below, but number() has
  // already refused it.
  const T value = number<T>(text, what);
  if (value < low || value > high) throw Bad(fmt::format("{} {} is outside {}..{}", what, logExcerpt(text, 40), low, high));
  return value;
}

// The count includes the key, the message does not: "frames 10" has two words where three are
// wanted and reports that it needs 2 values and has 1. A line cut off by split has no known total,
// so it is reported as more than the limit.
void expectCount(const std::vector<std::string>& w, size_t count) {
  if (w.size() != count)
    throw Bad(fmt::format("{} needs {} values, has {}", piece(w[0]), count - 1,
                          w.size() > ReplayLimits::wordsPerLine ? fmt::format("more than {}", ReplayLimits::wordsPerLine)
                                                                : std::to_string(w.size() - 1)));
}

// Splits the first n words off a line and returns the rest.
std::string restAfter(const std::string& line, int n) {
  // Steps over single spaces, as the writers put them, and leaves the spaces inside the rest
  // untouched. For "launch 800 600 {}" and n = 3 the position moves to 7, 11 and 15, where the
  // store begins. With too few spaces the rest is empty.
  size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = line.find(' ', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  return line.substr(at);
}

glm::ivec2 screenSize(const std::string& w, const std::string& h) {
  return {within<int>(w, "screen width", 1, 16384), within<int>(h, "screen height", 1, 16384)};
}

// Files before this version do not name the scene their run starts in.
constexpr int firstVersionWithScene = 2;
constexpr int64_t latestTime = latestSeconds;
// In seconds, about 3,170 years, allowed in either direction.
constexpr double longestJump = 1e11;

// The first word picks the branch, and a branch checks how many words there are before it reads
// them by index. The first problem throws, so a returned step is complete; fields its kind does
// not use keep their defaults.
ReplayStep parseStep(const std::string& line) {
  const auto w = split(line);
  if (w.empty()) throw Bad("empty line");
  ReplayStep s;
  const std::string& key = w[0];
  if (key == "launch") {
    // Only a lower limit applies, since the store is free text whose own spaces make further
    // words.
    if (w.size() < 4) throw Bad("\"launch\" needs a width, a height and the store");
    s.kind = Kind::Launch;
    s.screen = screenSize(w[1], w[2]);
    std::string why;
    auto store = parseSettings(restAfter(line, 3), &why);
    // A store that could be read only in part is refused too, because the run would start from
    // other settings than the recorded ones.
    if (store && !store->skipped.empty()) why = store->skipped.front();
    if (!store || !store->skipped.empty()) throw Bad("the store of \"launch\" is damaged: " + logExcerpt(why));
    s.store = std::move(store->data);
  } else if (key == "frames") {
    expectCount(w, 3);
    s.kind = Kind::Frames;
    s.count = within<int>(w[1], "frame count", 1, ReplayLimits::framesPerLine);
    s.dt = within<float>(w[2], "frame time", 0.0f, 60.0f);
  } else if (key == "down" || key == "move" || key == "up") {
    expectCount(w, 4);
    s.kind = Kind::Pointer;
    s.pointer.phase = key == "down" ? Phase::Down : key == "move" ? Phase::Move : Phase::Up;
    s.pointer.id = within<int>(w[1], "pointer id", 0, 255);
    s.pointer.position = {within<float>(w[2], "x", -1e7f, 1e7f), within<float>(w[3], "y", -1e7f, 1e7f)};
  } else if (key == "wheel") {
    expectCount(w, 4);
    s.kind = Kind::Pointer;
    s.pointer.phase = Phase::Wheel;
    // A wheel line has as many words as the other pointer lines but carries no id: its values are
    // x, y and the notches, and the id keeps its default.
    s.pointer.position = {within<float>(w[1], "x", -1e7f, 1e7f), within<float>(w[2], "y", -1e7f, 1e7f)};
    s.pointer.notches = within<float>(w[3], "notches", -1e4f, 1e4f);
  } else if (key == "key") {
    expectCount(w, 2);
    // Checking the name while reading lets the error point at the line.
    if (!isKeyName(w[1])) throw Bad(fmt::format("no key named {}", piece(w[1])));
    s.kind = Kind::Key;
    s.name = w[1];
  } else if (key == "pause" || key == "resume" || key == "quit") {
    expectCount(w, 1);
    s.kind = key == "pause" ? Kind::Pause : key == "resume" ? Kind::Resume : Kind::Quit;
  } else if (key == "clock+") {
    expectCount(w, 2);
    s.kind = Kind::ClockJump;
    s.seconds = within<double>(w[1], "clock jump", -longestJump, longestJump);
  } else if (key == "clock=") {
    expectCount(w, 2);
    s.kind = Kind::ClockSet;
    s.time = within<int64_t>(w[1], "clock time", -latestTime, latestTime);
  } else if (key == "screen") {
    expectCount(w, 3);
    s.kind = Kind::Screen;
    s.screen = screenSize(w[1], w[2]);
  } else if (key == "call") {
    if (w.size() < 2) throw Bad("\"call\" needs a name");
    expectFewWords(w);
    s.kind = Kind::Call;
    s.name = w[1];
    // A call may have no arguments; the size test above keeps this start position valid, and the
    // list is then empty.
    s.args.assign(w.begin() + 2, w.end());
  } else if (key == "set") {
    expectCount(w, 3);
    s.kind = Kind::Set;
    s.name = w[1];
    s.args = {w[2]};
  } else if (key == "ads") {
    s.kind = Kind::Ads;
    s.args.assign(w.begin() + 1, w.end());
    if (s.args.empty()) throw Bad("\"ads\" needs a command");
    expectFewWords(w);
    if (auto why = checkAdCommand(s.args); !why.empty()) throw Bad(logExcerpt(why));
  } else if (key == "external") {
    if (w.size() < 3) throw Bad("\"external\" needs a channel and a payload");
    s.kind = Kind::External;
    s.name = w[1];
    // The payload is a JSON string so that spaces and newlines in it fit on one line. Exceptions
    // are turned off because parseReplay catches only Bad; a parse failure shows up as a discarded
    // value instead.
    const auto payload = nlohmann::json::parse(restAfter(line, 2), nullptr, false);
    if (payload.is_discarded() || !payload.is_string()) throw Bad("the payload of \"external\" is not a JSON string");
    s.args = {payload.get<std::string>()};
  } else if (key == "check") {
    if (w.size() < 3) throw Bad("\"check\" needs a frame and a game time");
    expectFewWords(w);
    s.kind = Kind::Check;
    s.frame = number<uint64_t>(w[1], "frame");
    s.gameTime = within<double>(w[2], "game time", 0.0, 1e12);
    for (size_t i = 3; i < w.size(); ++i) {
      // The name ends at the first '=' and may not be empty. In "state=00000000000000ff" the sign
      // is at 5 and the length is 22, which leaves the 16 digits asked for.
      const auto eq = w[i].find('=');
      if (eq == 0 || eq == std::string::npos || w[i].size() - eq - 1 != 16)
        throw Bad(fmt::format("checksum {} is not NAME=16 hex digits", piece(w[i])));
      uint64_t value = 0;
      const char* begin = w[i].data() + eq + 1;
      // Sixteen hex digits fill 64 bits exactly, so the value cannot overflow; the end test
      // refuses a stray character among them.
      auto [end, ec] = std::from_chars(begin, w[i].data() + w[i].size(), value, 16);
      if (ec != std::errc() || end != w[i].data() + w[i].size())
        throw Bad(fmt::format("checksum {} is not NAME=16 hex digits", piece(w[i])));
      s.checksums.emplace_back(w[i].substr(0, eq), value);
    }
  } else {
    throw Bad(fmt::format("unknown step {}", piece(key)));
  }
  return s;
}

// Reads "NAME VALUE" header lines.
std::string headerValue(const std::string& line, const char* name) {
  // The value is a single word, so a header value holding a space is refused.
  const auto w = split(line);
  if (w.size() != 2 || w[0] != name) throw Bad(fmt::format("expected \"{} VALUE\"", name));
  return w[1];
}

}  // namespace

// The order of the lines is the order parseReplay asks for them. The scene line depends on the
// version in the header, so a version 1 header keeps its version 1 shape.
std::string formatReplayHeader(const ReplayHeader& h) {
  std::string text = fmt::format("ridecity-replay {}\nseed {}\ndeveloper {}\nclock {}\n", h.version, h.seed,
                                 h.developer ? 1 : 0, h.clockStart);
  if (h.version >= firstVersionWithScene) text += fmt::format("scene {}\n", h.startScene);
  return text;
}

// Floating-point values are written with plain {}, which gives the shortest text that reads back
// to the same value, so a played frame time equals the recorded one.
std::string formatReplayStep(const ReplayStep& s) {
  switch (s.kind) {
    case Kind::Launch: return fmt::format("launch {} {} {}\n", s.screen.x, s.screen.y, storeJson(s.store));
    case Kind::Frames: return fmt::format("frames {} {}\n", s.count, s.dt);
    case Kind::Pointer:
      if (s.pointer.phase == Phase::Wheel)
        return fmt::format("wheel {} {} {}\n", s.pointer.position.x, s.pointer.position.y, s.pointer.notches);
      return fmt::format("{} {} {} {}\n", pointerWords.at(s.pointer.phase), s.pointer.id, s.pointer.position.x,
                         s.pointer.position.y);
    case Kind::Key: return fmt::format("key {}\n", s.name);
    case Kind::Pause: return "pause\n";
    case Kind::Resume: return "resume\n";
    case Kind::Quit: return "quit\n";
    case Kind::ClockJump: return fmt::format("clock+ {}\n", s.seconds);
    case Kind::ClockSet: return fmt::format("clock= {}\n", s.time);
    case Kind::Screen: return fmt::format("screen {} {}\n", s.screen.x, s.screen.y);
    case Kind::Call: return fmt::format("call {}{}\n", s.name, words(s.args));
    case Kind::Set: return fmt::format("set {}{}\n", s.name, words(s.args));
    case Kind::Ads: return fmt::format("ads{}\n", words(s.args));
    case Kind::External:
      // Missing arguments are written as an empty JSON string, since parseStep insists on a
      // payload word.
      return fmt::format("external {} {}\n", s.name, nlohmann::json(s.args.empty() ? "" : s.args[0]).dump());
    case Kind::Check: {
      std::string line = fmt::format("check {} {}", s.frame, s.gameTime);
      // Padding with zeros gives the fixed width parseStep demands: 255 becomes 00000000000000ff.
      for (const auto& [name, value] : s.checksums) line += fmt::format(" {}={:016x}", name, value);
      return line + "\n";
    }
  }
  return {};
}

namespace {

// Keeps a replay within the frames and game time a recording can hold, counted as the player will run them.
class RunBounds {
public:
  void add(const ReplayStep& s) {
    work_ += 1;
    if (s.kind == Kind::Launch) {
      // A launch storing 3 ints and 2 strings adds 1 + 3 + 2 = 6 to the work.
      work_ += s.store.ints.size() + s.store.floats.size() + s.store.strings.size();
      if (++launches_ > ReplayLimits::launches)
        throw Bad(fmt::format("more than {} launches, more than a replay may hold", ReplayLimits::launches));
    }
    if (work_ > ReplayLimits::steps)
      throw Bad(fmt::format("more than {} steps (a launch counts one for each setting it stores), more than a replay "
                            "may hold",
                            ReplayLimits::steps));
    // A check ends the current gap but leaves the totals for the whole file standing.
    if (s.kind == Kind::Check) {
      framesSinceCheck_ = 0;
      secondsSinceCheck_ = 0.0;
      return;
    }
    if (s.kind != Kind::Frames) return;
    const auto count = static_cast<uint64_t>(s.count);
    frames_ += count;
    framesSinceCheck_ += count;
    // The same clamp as in the player's game time, so a long frame counts only for the time it
    // really advances.
    secondsSinceCheck_ += static_cast<double>(s.count) * std::clamp(s.dt, 0.0f, Scene::maxFrameTime);
    if (frames_ > ReplayLimits::frames)
      throw Bad(fmt::format("the replay runs more than {} frames, more than a recording holds", ReplayLimits::frames));
    // Exactly 100,000 frames may pass between checks, in one line or several; one more before the
    // next check is refused.
    if (framesSinceCheck_ > ReplayLimits::framesBetweenChecks)
      throw Bad(fmt::format("more than {} frames without a check", ReplayLimits::framesBetweenChecks));
    if (secondsSinceCheck_ > ReplayLimits::gameSecondsBetweenChecks)
      throw Bad(fmt::format("more than {} s of game time without a check", ReplayLimits::gameSecondsBetweenChecks));
  }

private:
  size_t work_ = 0;
  size_t launches_ = 0;
  uint64_t frames_ = 0;
  uint64_t framesSinceCheck_ = 0;
  double secondsSinceCheck_ = 0.0;
};

}  // namespace

std::optional<Replay> parseReplay(const std::string& text, std::string* error) {
  Replay replay;
  // next() raises this before it can throw, so lines count from 1 and a failure names the line
  // being read.
  int lineNumber = 0;
  try {
    if (text.size() > ReplayLimits::fileBytes)
      throw Bad(fmt::format("the file holds {} bytes, more than a replay may ({})", text.size(), ReplayLimits::fileBytes));
    size_t at = 0;
    std::string line;
    auto next = [&](const char* what) {
      ++lineNumber;
      if (at >= text.size()) throw Bad(fmt::format("the file ends before the {}", what));
      const size_t end = text.find('\n', at);
      const size_t length = (end == std::string::npos ? text.size() : end) - at;
      if (length > ReplayLimits::lineBytes)
        throw Bad(fmt::format("the line is longer than a replay's lines may be ({} bytes)", ReplayLimits::lineBytes));
      // A missing final newline means the file may have been cut mid-number: "frames 10 0.016" cut
      // to "frames 10 0.01" would otherwise read as a valid but different step.
      if (end == std::string::npos) throw Bad("the last line is cut short");
      line.assign(text, at, length);
      at = end + 1;
    };
    next("format line");
    const auto first = split(line);
    if (first.size() != 2 || first[0] != "ridecity-replay") throw Bad("not a replay (expected \"ridecity-replay VERSION\")");
    // Any positive version passes here, so that a newer file gets the clearer message below. The
    // version comes first because it decides whether a scene line follows.
    replay.header.version = within<int>(first[1], "format version", 1, std::numeric_limits<int>::max());
    if (replay.header.version > replayFormatVersion)
      throw Bad(fmt::format("format version {} is newer than this build reads ({})", replay.header.version,
                            replayFormatVersion));
    next("seed");
    replay.header.seed = number<uint64_t>(headerValue(line, "seed"), "seed");
    next("developer flag");
    replay.header.developer = within<int>(headerValue(line, "developer"), "developer flag", 0, 1) == 1;
    next("clock");
    replay.header.clockStart = within<int64_t>(headerValue(line, "clock"), "clock", -latestTime, latestTime);
    if (replay.header.version >= firstVersionWithScene) {
      next("start scene");
      replay.header.startScene = headerValue(line, "scene");
    }
    RunBounds bounds;
    while (at < text.size()) {
      next("step");
      replay.steps.push_back(parseStep(line));
      // Only the first step is tested; further launches may come anywhere later.
      if (replay.steps.size() == 1 && replay.steps[0].kind != Kind::Launch)
        throw Bad("the first step must be \"launch\"");
      bounds.add(replay.steps.back());
    }
    if (replay.steps.empty()) {
      ++lineNumber;
      throw Bad("the file ends before the first launch");
    }
  } catch (const Bad& bad) {
    if (error) *error = fmt::format("replay line {}: {}", lineNumber, bad.what());
    return {};
  }
  return replay;
}

std::optional<Replay> readReplayFile(const std::string& path, std::string* error) {
  // The size limit goes along with the read; parseReplay tests it again because it can also be
  // called with text directly.
  const InputRead file = readInputFile(path, ReplayLimits::fileBytes);
  if (!file.text) {
    if (error)
      *error = file.notRegular ? "the replay is not a regular file"
               : file.tooLarge ? fmt::format("the replay holds more than a replay may ({} bytes)", ReplayLimits::fileBytes)
                               : "cannot read the replay: " + file.error;
    return {};
  }
  return parseReplay(*file.text, error);
}

}  // namespace rc
