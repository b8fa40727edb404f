#pragma once
// The page's sounds, fetched as one pack beside the page once they are first asked for (after the first frame),
// so they stay out of the first download. The worker keeps the pack with the page's other files.
#include <string>
#include <vector>

#include "platform/services/SoundPack.h"

namespace rc {

class Log;

class SoundPackFetch {
public:
  SoundPackFetch(Log& log, std::string address);
  // True once the pack has come, or failed to (said once in the log); the first call starts the fetch.
  bool arrived();
  // A sound's WAV bytes, handed over once; empty when the pack has no such sound or did not come.
  std::string take(const std::string& name);

private:
  Log& log_;
  std::string address_;
  bool asked_ = false;
  bool done_ = false;
  std::vector<PackedSound> sounds_;
};

}  // namespace rc
