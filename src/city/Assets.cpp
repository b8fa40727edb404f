#include "city/Assets.h"

#include <cstdlib>

std::string assetsDir() {
  if (const char* env = std::getenv("RIDECITY_ASSETS"); env && *env) return env;
  return RIDECITY_ASSETS_DIR;
}
