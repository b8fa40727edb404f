// Writes a level layout as the level file's JSON text, every number rounded to 3 decimals.
#pragma once

#include "LevelLayout.h"

#include <string>

namespace citygen {

// Formats v rounded to 3 decimals without trailing zeros ("-0" becomes "0"); identical on every platform.
std::string formatNumber(double v);

// The level file text: fixed key order, one item per line, newline at the end.
std::string writeLevelJson(const LevelLayout& layout);

// Rounds v to 3 decimals, as the file stores it.
double roundTo3(double v);

}  // namespace citygen
