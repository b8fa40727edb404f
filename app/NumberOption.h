#pragma once
// The check of a number option shared by the game's and the tools' command lines.
#include <CLI/CLI.hpp>
#include <cmath>
#include <fmt/format.h>
#include <string>

namespace ridecity {

// A number option that must be finite and within [low, high]; NaN slips through plain range checks.
inline CLI::Validator finiteWithin(double low, double high) {
  return CLI::Validator(
      [low, high](std::string& text) {
        double value = 0.0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < low || value > high)
          return fmt::format("needs a number from {} to {}, got \"{}\"", low, high, text);
        return std::string();
      },
      fmt::format("NUMBER in [{} - {}]", low, high));
}

}  // namespace ridecity
