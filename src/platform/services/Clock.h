#pragma once
// The local wall clock, in whole seconds since the epoch.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/DateTime.h"

namespace rc {

class Clock {
public:
  virtual ~Clock() = default;
  virtual int64_t now() const = 0;
  // The local wall-clock date and time of now(), as the player's clock shows it.
  virtual DateTime localTime() const = 0;
  // Called by the frame loop; only a game-time clock moves with it.
  virtual void advance(double gameSeconds) {}
};

// The machine's own clock.
class SystemClock : public Clock {
public:
  int64_t now() const override;
  DateTime localTime() const override;
};

// A clock that starts at a given time and moves with game time; scripts can jump it. It stops at the ends of the
// years 1 to 9999, the dates the game's stored times can hold.
class GameTimeClock : public Clock {
public:
  explicit GameTimeClock(int64_t start) : start_(start) {}
  int64_t now() const override {
    const double at = static_cast<double>(start_) + std::floor(elapsed_);
    return at <= static_cast<double>(earliestSeconds)  ? earliestSeconds
           : at >= static_cast<double>(latestSeconds) ? latestSeconds
                                                       : start_ + static_cast<int64_t>(std::floor(elapsed_));
  }
  // The start time is given as a wall-clock time, so its fields are read without a time zone.
  DateTime localTime() const override { return dateTimeFromSeconds(now()); }
  void advance(double gameSeconds) override { elapsed_ += gameSeconds; }
  void set(int64_t t) {
    start_ = t;
    elapsed_ = 0.0;
  }
  void jump(double delta) { elapsed_ += delta; }

private:
  // Whole seconds apart from the small elapsed part, so frame times add up without rounding away.
  int64_t start_;
  double elapsed_ = 0.0;
};

// Parses YYYY-MM-DDTHH:MM:SS (a real date of the years 1 to 9999) as a UTC time; empty on any error.
std::optional<int64_t> parseIsoTime(const std::string& text);
std::string formatIsoTime(int64_t t);

}  // namespace rc
