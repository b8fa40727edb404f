// Feeds arbitrary bytes to the save record parser; whatever it accepts must hold only values the game can play
// with (levels within 0 to their tops, a city level of 0 to 2, no negative money or gems) and must write back and
// read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto save = saveFromText(text, &why);
  if (!save) {
    if (why.empty()) std::abort();  // every refusal gives a reason
    return 0;
  }
  for (int level : save->items)
    if (level < 0 || level > 10) std::abort();
  for (int level : save->itemsU)
    if (level < 0 || level > 10) std::abort();
  if (save->lastOpenedLevel < 0 || save->lastOpenedLevel > 2 || save->money < 0 || save->gems < 0) std::abort();
  const std::string written = saveToText(*save);
  const auto again = saveFromText(written);
  if (!again || saveToText(*again) != written) std::abort();
  return 0;
}
