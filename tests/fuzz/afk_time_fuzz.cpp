// Feeds arbitrary bytes to the last-seen time reader; whatever it accepts is a valid time that writes back and
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rewards/AFKTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto at = afkTimeFromText(text, &why);
  if (!at) {
    if (why.empty()) std::abort();  // every refusal gives a reason
    return 0;
  }
  if (!rc::isValidDateTime(at->dateTime())) std::abort();
  const std::string written = afkTimeToText(*at);
  const auto again = afkTimeFromText(written);
  if (!again || again->date != at->date || afkTimeToText(*again) != written) std::abort();
  return 0;
}
