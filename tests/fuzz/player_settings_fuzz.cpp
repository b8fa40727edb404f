// Feeds arbitrary bytes to the reader of the player's stored choices; whatever it accepts writes back and reads
// back the same, and every refusal gives a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/PlayerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto settings = playerSettingsFromText(text, &why);
  if (!settings) {
    if (why.empty()) std::abort();
    return 0;
  }
  const std::string written = playerSettingsToText(*settings);
  const auto again = playerSettingsFromText(written);
  if (!again || *again != *settings || playerSettingsToText(*again) != written) std::abort();
  return 0;
}
