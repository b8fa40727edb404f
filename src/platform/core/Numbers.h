#pragma once
// Number helpers used everywhere: safe float-to-int conversion, saturating
// money arithmetic and the fixed text formats shown on screen.
#include <cstdint>
#include <string>

namespace rc {

// Rounds down and saturates at the 32-bit range; NaN becomes 0.
int floorToInt(float value);

// Adds two 32-bit amounts, saturating at the range ends instead of overflowing.
int addSaturated(int a, int b);

// Subtracts b from a, saturating at the range ends.
int subSaturated(int a, int b);

// Multiplies two 32-bit amounts, saturating at the range ends.
int mulSaturated(int a, int b);

// Fixed point with exactly three decimals and a point: 1.500
std::string fixed3(float value);

// Fixed point with one decimal and a point, halves away from zero: 2.3, 1.25 -> 1.3
std::string fixed1(float value);

// At least two digits, zero padded: 01
std::string pad2(int value);

}  // namespace rc
