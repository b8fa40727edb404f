/*
 * An empty variable counts as unset; the folder beside the binary must exist, while the install
 * path is returned without a check.
 */
#include "city/Assets.h"

#include <cstdlib>
#include <filesystem>

#include "platform/services/ExecutablePath.h"

std::string assetsDir() {
  if (const char* env = std::getenv("RIDECITY_ASSETS"); env && *env) return env;
  const std::string beside = rc::besideExecutable(RIDECITY_ASSETS_RELATIVE);
  std::error_code ec;
  if (!beside.empty() && std::filesystem::is_directory(beside, ec)) return beside;
  return RIDECITY_ASSETS_INSTALLED;
}
