// Feeds arbitrary bytes to the settings file parser; whatever it keeps must write back and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/services/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto parsed = rc::parseSettings(text, &why);
  if (!parsed) {
    if (why.empty()) std::abort();  // every refusal gives a reason
    return 0;
  }
  for (const auto& why : parsed->skipped)
    if (why.empty()) std::abort();  // every skipped entry gives a reason
  const auto again = rc::parseSettings(rc::serializeSettings(parsed->data));
  if (!again || !again->skipped.empty() || !(again->data == parsed->data)) std::abort();
  return 0;
}
