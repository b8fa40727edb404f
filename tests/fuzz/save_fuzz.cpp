// Feeds arbitrary bytes to the save record parser; whatever it accepts must write back and read back the same.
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
  const std::string written = saveToText(*save);
  const auto again = saveFromText(written);
  if (!again || saveToText(*again) != written) std::abort();
  return 0;
}
