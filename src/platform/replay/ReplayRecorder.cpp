/*
 * Turns each input the app receives into a line of the replay file, in the order of arrival.
 * Frames are the exception: equal ones gather in run_ and go out as a single line, which step()
 * writes before anything else so the order holds. frame() also keeps the game time and has a check
 * written when a new second is reached. finish() closes the recording with a last check if one is
 * due.
 */
#include "platform/replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/core/StateHash.h"

namespace rc {

// The order of the add() calls is part of each hash, and the order of the entries is fixed: scene,
// ads, then the game's own.
std::vector<std::pair<std::string, uint64_t>> replayChecksums(App& app) {
  Scene& scene = app.scene();
  StateHash own;
  own.add(scene.name()).add(scene.time()).add(static_cast<int64_t>(scene.frameCount()));
  std::vector<std::pair<std::string, uint64_t>> values{{"scene", own.value()}};
  // Hashing the dumped text means that whatever describe() reports is compared, with no list of
  // fields to keep here.
  values.emplace_back("ads", StateHash().add(app.ads().describe().dump()).value());
  for (auto& entry : scene.automation.checksums()) values.push_back(std::move(entry));
  return values;
}

ReplayRecorder::ReplayRecorder(const std::string& file, const ReplayHeader& header)
    : file_(file) {
  openError_ = out_.open(file);
  // run_ stays a Frames step for good; writeFrames() clears only its count.
  run_.kind = ReplayStep::Kind::Frames;
  write(formatReplayHeader(header));
}

// Frames still gathered are written even when finish() was not called, but without a check after
// them.
ReplayRecorder::~ReplayRecorder() { writeFrames(); }

void ReplayRecorder::write(const std::string& line) { out_.write(line); }

void ReplayRecorder::writeFrames() {
  if (run_.count == 0) return;
  write(formatReplayStep(run_));
  run_.count = 0;
}

void ReplayRecorder::step(const ReplayStep& step) {
  // The gathered frames ran before this step, so their line must come first.
  writeFrames();
  write(formatReplayStep(step));
  // Frame runs bypass this counter because writeFrames() calls write() directly; finish()
  // therefore compares the frame numbers as well.
  stepsSinceCheck_ = step.kind == ReplayStep::Kind::Check ? 0 : stepsSinceCheck_ + 1;
}

void ReplayRecorder::launch(glm::ivec2 screen, const SettingsData& store) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::Launch;
  s.screen = screen;
  s.store = store;
  step(s);
}

void ReplayRecorder::frame(float dt, App& app) {
  // Frame times are compared exactly: 1/60, 1/60, 1/30 gives a line for two frames and starts a
  // new run with the third.
  if (run_.count > 0 && run_.dt != dt) writeFrames();
  run_.dt = dt;
  ++run_.count;
  ++frames_;
  // The same frame time the scene runs on, so the check falls where the game's own time says.
  gameTime_ += std::clamp(dt, 0.0f, Scene::maxFrameTime);
  if (gameTime_ >= nextCheck_) {
    check(app);
    // Counting on from the time reached, not from the last mark, gives one check even if a frame
    // passes several marks: at 2.3 the next is due at 3.0.
    nextCheck_ = std::floor(gameTime_) + 1.0;
  }
}

void ReplayRecorder::check(App& app) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::Check;
  s.frame = frames_;
  s.gameTime = gameTime_;
  s.checksums = replayChecksums(app);
  // The current frame is already counted in run_, so step() writes it ahead of the check that
  // covers it.
  step(s);
  checkedFrame_ = frames_;
}

void ReplayRecorder::pointer(const PointerInput& event) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::Pointer;
  s.pointer = event;
  step(s);
}

void ReplayRecorder::key(const std::string& name) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::Key;
  s.name = name;
  step(s);
}

void ReplayRecorder::notice(AppNotice notice) {
  ReplayStep s;
  // Any notice other than Pause and Resume is recorded as Quit.
  s.kind = notice == AppNotice::Pause    ? ReplayStep::Kind::Pause
           : notice == AppNotice::Resume ? ReplayStep::Kind::Resume
                                         : ReplayStep::Kind::Quit;
  step(s);
}

void ReplayRecorder::clockJump(double seconds) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::ClockJump;
  s.seconds = seconds;
  step(s);
}

void ReplayRecorder::clockSet(int64_t time) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::ClockSet;
  s.time = time;
  step(s);
}

void ReplayRecorder::screen(glm::ivec2 size) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::Screen;
  s.screen = size;
  step(s);
}

void ReplayRecorder::call(const std::string& name, const std::vector<std::string>& args) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::Call;
  s.name = name;
  s.args = args;
  step(s);
}

void ReplayRecorder::set(const std::string& path, const std::string& value) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::Set;
  s.name = path;
  s.args = {value};
  step(s);
}

void ReplayRecorder::ads(const std::vector<std::string>& words) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::Ads;
  s.args = words;
  step(s);
}

void ReplayRecorder::external(const std::string& channel, const std::string& payload) {
  ReplayStep s;
  s.kind = ReplayStep::Kind::External;
  s.name = channel;
  s.args = {payload};
  step(s);
}

bool ReplayRecorder::finish(App& app) {
  // Whatever came after the last check (frames, a pause, the quit) is checked too, so the replay ends proved.
  if (frames_ > checkedFrame_ || stepsSinceCheck_ > 0) check(app);
  writeFrames();
  return ok();
}

}  // namespace rc
