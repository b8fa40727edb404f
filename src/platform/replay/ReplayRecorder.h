#pragma once
// Writes a replay while the app runs: the hosts and the app hand it every input as it happens, and after
// each game-second it writes the state's checksums.
#include <string>

#include "platform/app/AppRecorder.h"
#include "platform/replay/Replay.h"
#include "platform/services/NamedFiles.h"

namespace rc {

class App;

// The checksums a replay compares: the engine's ("scene": its name, time and frame count; "ads": the ad network's
// state) and the game's.
std::vector<std::pair<std::string, uint64_t>> replayChecksums(App& app);

class ReplayRecorder : public AppRecorder {
public:
  // Opens FILE (a regular file or a new one, never waiting on a FIFO) and writes the header; ok() tells whether
  // that worked and openError() why not.
  ReplayRecorder(const std::string& file, const ReplayHeader& header);
  ~ReplayRecorder() override;
  bool ok() const { return out_.ok(); }
  const std::string& openError() const { return openError_; }
  const std::string& file() const { return file_; }

  // An app has read its store and is about to start.
  void launch(glm::ivec2 screen, const SettingsData& store) override;
  // A frame of dt has run; writes a check once a further game-second has passed.
  void frame(float dt, App& app) override;
  // Any other input, in the order it reaches the app.
  void step(const ReplayStep& step);
  void pointer(const PointerInput& event) override;
  void key(const std::string& name) override;
  void notice(AppNotice notice) override;
  void clockJump(double seconds) override;
  void clockSet(int64_t time) override;
  void screen(glm::ivec2 size) override;
  void call(const std::string& name, const std::vector<std::string>& args) override;
  void set(const std::string& path, const std::string& value) override;
  // A script's command to the simulated ad network (fill, finish, close, ready).
  void ads(const std::vector<std::string>& words) override;
  // An event from outside the game (an ad network's notice, say) that the game must see again on replay.
  void external(const std::string& channel, const std::string& payload) override;
  // Writes a last check when anything happened since the one before, and flushes; false when any write failed.
  bool finish(App& app);

private:
  void check(App& app);
  void writeFrames();
  void write(const std::string& line);

  std::string file_;
  OutputFile out_;
  std::string openError_;
  // Frames of one frame time not yet written, so steady frames take one line.
  ReplayStep run_;
  uint64_t frames_ = 0;
  uint64_t checkedFrame_ = 0;
  // Steps written since the last check.
  size_t stepsSinceCheck_ = 0;
  double gameTime_ = 0.0;
  double nextCheck_ = 1.0;
};

}  // namespace rc
