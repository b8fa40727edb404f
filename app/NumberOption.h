#pragma once
// The check of a number option shared by the game's and the tools' command lines.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// A whole-number option within [low, high], written in plain decimal digits: a sign or a value past the range is
// refused before the option's own conversion could wrap it.
inline CLI::Validator wholeWithin(uint64_t low, uint64_t high) {
  return CLI::Validator(
      [low, high](std::string& text) {
        uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
          return fmt::format("needs a whole number from {} to {}, got \"{}\"", low, high, text);
        return std::string();
      },
      fmt::format("INTEGER in [{} - {}]", low, high));
}

}  // namespace ridecity
