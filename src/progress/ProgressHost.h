#pragma once
// What the progress panel asks of the game: the code of the progress, reading one, and the kept copies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A kept copy of the progress as the restore list shows it.
struct KeptProgress {
  // What it is: "Before the reset", "Previous save", ...
  std::string title;
  // When it was kept, as the player's clock showed it; empty when unknown.
  std::string when;
  // What it holds, on one or two lines.
  std::string summary;
  // Which copy it is, for restoring it.
  std::string path;
  // For the order, newest first; -1 when unknown.
  int64_t time = -1;
};

class ProgressHost {
public:
  // The current progress as a code; where a copy of it was written, or empty.
  virtual std::string exportProgress(std::string& writtenTo) = 0;
  // What the code holds, to show before asking; empty with why when it cannot be used.
  virtual std::optional<std::string> describeProgressCode(const std::string& text, std::string& why) = 0;
  // Keeps the current progress aside and restarts into the code's; false with why when the code cannot be used.
  virtual bool importProgress(const std::string& text, std::string& why) = 0;
  // The kept copies that can be read, newest first.
  virtual std::vector<KeptProgress> keptProgress() = 0;
  // Keeps the current progress aside and restarts into the copy; false with why when it is gone or unusable.
  virtual bool restoreProgress(const std::string& path, std::string& why) = 0;
  // A light tap, when the player has haptics on.
  virtual void LightTap() = 0;

protected:
  ~ProgressHost() = default;
};
