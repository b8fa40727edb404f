// Feeds arbitrary bytes to the progress code reader, as a pasted or dropped code would; whatever it accepts must
// write back to a code that reads back the same, and every refusal gives a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/ProgressCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto code = readProgressCode(text, &why);
  if (!code) {
    if (why.empty()) std::abort();
    return 0;
  }
  const std::string written = writeProgressCode(*code);
  const auto again = readProgressCode(written);
  if (!again || again->record != code->record || again->settings != code->settings || again->lastSeen != code->lastSeen)
    std::abort();
  return 0;
}
