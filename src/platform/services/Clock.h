#pragma once
// The local wall clock, in whole seconds since the epoch.
#include <cstdint>
#include <optional>
#include <string>

namespace rc {

class Clock {
public:
  virtual ~Clock() = default;
  virtual int64_t now() const = 0;
  // Called by the frame loop; only a game-time clock moves with it.
  virtual void advance(double gameSeconds) {}
};

// The machine's own clock.
class SystemClock : public Clock {
public:
  int64_t now() const override;
};

// A clock that starts at a given time and moves with game time; scripts can jump it.
class GameTimeClock : public Clock {
public:
  explicit GameTimeClock(int64_t start) : seconds_(static_cast<double>(start)) {}
  int64_t now() const override { return static_cast<int64_t>(seconds_); }
  void advance(double gameSeconds) override { seconds_ += gameSeconds; }
  void set(int64_t t) { seconds_ = static_cast<double>(t); }
  void jump(double delta) { seconds_ += delta; }

private:
  double seconds_;
};

// Parses YYYY-MM-DDTHH:MM:SS as a UTC time; empty on any error.
std::optional<int64_t> parseIsoTime(const std::string& text);
std::string formatIsoTime(int64_t t);

}  // namespace rc
