// A seeded random source whose draws are identical on every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace citygen {

// std::mt19937 with explicitly defined integer and real mappings (the std distributions differ between libraries).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : engine_(seed) {}

    // A raw 32-bit draw.
    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }

    // A uniform integer in 0..n-1 (n >= 1), unbiased by rejection.
    int below(int n) {
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = (std::uint64_t{1} << 32) / range * range;
        std::uint64_t draw = next();
        while (draw >= limit) draw = next();
        return static_cast<int>(draw % range);
    }

    // A uniform real in [0, 1) with 32 bits of resolution.
    double unit() { return static_cast<double>(next()) / 4294967296.0; }

    // A uniform real in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::mt19937 engine_;
};

}  // namespace citygen
