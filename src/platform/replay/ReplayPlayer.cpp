/*
 * Runs a recording against the game again and reports whether the state still matches. Player
 * feeds the steps in order to an App built afresh at each launch, while the clock, the frame count
 * and the game time carry on across launches. At each check step it compares the recorded
 * checksums with those of the running app, and the first error ends the run. A match needs at
 * least one check, no difference, and no step after the last check.
 */
#include "platform/replay/ReplayPlayer.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>

#include "platform/services/AdScript.h"
#include "platform/render/FontFaces.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/services/Clock.h"
#include "platform/services/Devices.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"

namespace rc {

namespace {

using Kind = ReplayStep::Kind;

// Names of the checksums that differ, or that one side has and the other lacks.
std::string differingFields(const std::vector<std::pair<std::string, uint64_t>>& recorded,
                            const std::vector<std::pair<std::string, uint64_t>>& now) {
  std::string names;
  auto add = [&](const std::string& name) { names += (names.empty() ? "" : ", ") + name; };
  auto find = [](const auto& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(), [&name](const auto& e) { return e.first == name; });
  };
  // Entries are paired by name, so their order does not matter. Recorded a=1, b=2 against a=1,
  // b=3, c=4 now gives "b, c (not recorded)".
  for (const auto& entry : recorded) {
    auto it = find(now, entry.first);
    if (it == now.end()) add(entry.first + " (not in this build)");
    else if (it->second != entry.second) add(entry.first);
  }
  for (const auto& entry : now)
    if (find(recorded, entry.first) == recorded.end()) add(entry.first + " (not recorded)");
  return names;
}

class Player {
public:
  Player(const GameDefinition& game, const Replay& replay, const ConfigValues& config, Log& log)
      : game_(game), replay_(replay), config_(config), log_(log), clock_(replay.header.clockStart) {
    if (auto error = font_.load(); !error.empty()) log_.line("replay: " + error + "; text is laid out by an estimate");
  }

  ReplayResult run() {
    if (!game_.scenes.contains(startScene())) {
      result_.error =
          fmt::format("the replay starts in the scene \"{}\", which this build does not have", logExcerpt(startScene(), 40));
      return result_;
    }
    // Searching from the back also gives, as the distance from rbegin, the number of steps that
    // follow the last check.
    const auto lastCheck = std::find_if(replay_.steps.rbegin(), replay_.steps.rend(),
                                        [](const ReplayStep& s) { return s.kind == Kind::Check; });
    if (lastCheck == replay_.steps.rend()) {
      // Nothing would be compared, so a match would prove nothing: a recording always ends with a check.
      result_.error = "the replay holds no check line, so it cannot show that anything matches (a recording ends "
                      "with one; was the file cut short or edited?)";
      return result_;
    }
    for (const ReplayStep& step : replay_.steps) {
      // Stops at the first error, since after a difference the later checks would mostly repeat
      // it.
      if (!result_.error.empty()) break;
      // apply() uses app_ without a test. parseReplay already demands a launch first, but a Replay
      // can also be put together without it.
      if (step.kind != Kind::Launch && !app_) {
        result_.error = "the replay has a step before its first launch";
        break;
      }
      apply(step);
    }
    // For launch, frames, check, quit the last check is one place from the end, so one step is
    // unchecked. The count is filled in even when a check has failed.
    result_.uncheckedSteps = static_cast<size_t>(lastCheck - replay_.steps.rbegin());
    if (result_.error.empty() && result_.uncheckedSteps > 0)
      result_.error = fmt::format(
          "every check up to frame {} matches, but the {} after the last check {} not checked (a recording ends "
          "with a check; was the file cut short or edited?)",
          lastCheck->frame, result_.uncheckedSteps == 1 ? "1 step" : fmt::format("{} steps", result_.uncheckedSteps),
          result_.uncheckedSteps == 1 ? "was" : "were");
    result_.matched = result_.error.empty();
    result_.gameTime = gameTime_;
    return result_;
  }

private:
  void apply(const ReplayStep& s) {
    switch (s.kind) {
      case Kind::Launch: return launch(s);
      case Kind::Frames:
        for (int i = 0; i < s.count; ++i) {
          app_->frame(s.dt, s.dt);
          // The app is given the unclamped time; this sum applies the frame limit itself, so it
          // counts game time and not the raw input.
          gameTime_ += std::clamp(s.dt, 0.0f, Scene::maxFrameTime);
        }
        result_.frames += static_cast<uint64_t>(s.count);
        return;
      case Kind::Pointer: return app_->pointer(s.pointer);
      case Kind::Key: return app_->key(s.name);
      case Kind::Pause: return app_->pause();
      case Kind::Resume: return app_->resume();
      case Kind::Quit: app_->quit(); return;
      case Kind::ClockJump: return clock_.jump(s.seconds);
      case Kind::ClockSet: return clock_.set(s.time);
      case Kind::Screen: return app_->setScreenSize(s.screen);
      // A call that failed when recorded fails the same way now; its message is not part of the state.
      case Kind::Call: app_->scene().automation.call(s.name, s.args); return;
      // at(0) throws on an empty list; parseStep fills in exactly one value for this kind and for
      // external.
      case Kind::Set: app_->scene().automation.set(s.name, s.args.at(0)); return;
      case Kind::Ads: runAdCommand(app_->ads(), s.args); return;
      case Kind::External: return app_->deliverExternal(s.name, s.args.at(0));
      case Kind::Check: return check(s);
    }
  }

  void launch(const ReplayStep& s) {
    AppOptions options;
    options.seed = replay_.header.seed;
    options.developer = replay_.header.developer;
    options.screen = s.screen;
    options.config = config_;
    options.offline = true;
    options.firstScene = startScene();
    // The old app must be gone before the next is built; assigning alone would construct the new
    // one while the old one still used the same clock and services.
    app_.reset();
    app_ = std::make_unique<App>(game_, options, HostServices{&clock_, &log_, &haptics_, &browser_});
    // Stored settings go in before start(), so the app finds them there when it starts.
    for (const auto& [k, v] : s.store.ints) app_->settings().setInt(k, v);
    for (const auto& [k, v] : s.store.floats) app_->settings().setFloat(k, v);
    for (const auto& [k, v] : s.store.strings) app_->settings().setString(k, v);
    // Text is laid out with the window's font, so a recorded tap on a word lands on the same word.
    app_->context().measureText = [this](const std::string& text, float fontSize, bool bold) {
      return font_.textWidth(text, fontSize, bold);
    };
    app_->start();
  }

  const std::string& startScene() const {
    // Version 1 files leave the scene empty, and the game names the scene to use for them.
    return replay_.header.startScene.empty() ? game_.firstSceneOfVersion1Replays : replay_.header.startScene;
  }

  void check(const ReplayStep& s) {
    ++result_.checks;
    // Frames are counted over the whole run, not from the last launch. A mismatch here means the
    // steps themselves do not add up, so comparing checksums would say nothing about the game.
    if (s.frame != result_.frames) {
      result_.error = fmt::format("the replay is damaged: a check for frame {} comes after frame {}", s.frame,
                                  result_.frames);
      return;
    }
    const auto fields = differingFields(s.checksums, replayChecksums(*app_));
    if (!fields.empty())
      result_.error = fmt::format("frame {} (game time {:.3f} s): the state differs from the recording in {}",
                                  s.frame, s.gameTime, logExcerpt(fields, 200));
  }

  // These references are not owned: the caller's game, replay, config and log must outlive the
  // player.
  const GameDefinition& game_;
  const Replay& replay_;
  const ConfigValues& config_;
  Log& log_;
  GameTimeClock clock_;
  Haptics haptics_;
  Browser browser_;
  FontFaces font_;
  // Declared after the clock, the services and the font because it holds pointers to them; members
  // are destroyed in reverse, so the app goes first.
  std::unique_ptr<App> app_;
  ReplayResult result_;
  double gameTime_ = 0.0;
};

}  // namespace

ReplayResult playReplay(const GameDefinition& game, const Replay& replay, const ConfigValues& config, Log& log) {
  return Player(game, replay, config, log).run();
}

}  // namespace rc
