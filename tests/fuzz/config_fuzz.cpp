// Feeds arbitrary bytes to the config parser; an accepted config must pass every value's own check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ConfigResult result = parseConfig(text, "fuzz.json");
  if (!result.config) {
    if (result.error.empty()) std::abort();
    return 0;
  }
  for (const ConfigValue& v : configValues())
    if (!v.check((*result.config).*v.field).empty()) std::abort();
  return 0;
}
