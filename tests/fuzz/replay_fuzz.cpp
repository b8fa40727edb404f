// Feeds arbitrary bytes to the replay reader: a refusal is short and escaped, and whatever it accepts must write
// back and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/replay/Replay.h"

static std::string written(const rc::Replay& replay) {
  std::string text = rc::formatReplayHeader(replay.header);
  for (const auto& step : replay.steps) text += rc::formatReplayStep(step);
  return text;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto replay = rc::parseReplay(text, &why);
  if (!replay) {
    if (why.empty()) std::abort();  // every refusal gives a reason
    // ...short and on one line, however long or strange the file: it quotes only an escaped piece of it.
    if (why.size() > 300) std::abort();
    for (char c : why)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f) std::abort();
    return 0;
  }
  const std::string once = written(*replay);
  const auto again = rc::parseReplay(once);
  if (!again || written(*again) != once) std::abort();
  return 0;
}
