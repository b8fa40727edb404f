#pragma once
// The rules of the road for the cars of the city. A driving car moves only inside the stretch of its lane it has
// claimed, a little ahead of its body, and a new claim keeps out of the body and claim of the car ahead in its
// flow and of every car crossing its way: so a car closes up behind a slower one and follows it, and waits for a
// car that is in, or has claimed, the junction ahead. First come, first served: a claim made first holds, and a
// waiting car's next stretch is kept from cars that came later; the cars that have waited longest claim first,
// then the lower car number. A car never waits for one that waits, down the line, for it: such a ring is broken
// by the rule, the car that closes it goes first. Only movement waits: a waiting car's payout timer runs on.
#include <array>
#include <glm/glm.hpp>
#include <vector>
#include "city/CarTable.h"
#include "city/LanePath.h"
#include "platform/core/Component.h"

class Car;

// A car's body on the ground as a rectangle: centre, unit heading and half measures.
struct CarBox {
  glm::vec2 centre{0.0f};
  glm::vec2 heading{0.0f, 1.0f};
  float halfLength = 0.0f;
  float halfWidth = 0.0f;
};

// Whether two rectangles overlap (separating axes).
bool boxesOverlap(const CarBox& a, const CarBox& b);

class Traffic : public rc::Component {
public:
  // Road kept clear around each body, lengthwise and sideways: a following car keeps twice the first.
  static constexpr float gapAhead = 0.15f;
  static constexpr float gapSide = 0.04f;
  // Route distance between two rectangles of a claimed stretch, and the most one claim adds at a time.
  static constexpr float claimStep = 0.4f;
  static constexpr float claimChunk = 1.0f;
  // Cars whose headings agree this closely (a cosine) go the same way.
  static constexpr float sameWay = 0.7f;
  // Seconds over which a car brakes toward the end of its claim, and over which it gathers speed again.
  static constexpr float brakeTime = 0.35f;
  static constexpr float gatherTime = 0.6f;

  // The rules apply; off only for benchmarks and tests that compare with free driving.
  bool rules = true;
  // Every car by number; null where the scene has none.
  std::array<Car*, carCount> cars{};

  // Grows the claims of the driving cars, those that have waited longest first.
  void onFrame(float dt) override;
  // Progress units car may add this frame, of the free progress its pace gives.
  float Allow(Car& car, float freeProgress, float dt);
  // A trip begins: the car claims nothing yet.
  static void TripStarted(Car& car);

  // The drawn body of a car at its pose, grown by the gaps.
  static CarBox bodyBox(int carNum, const LanePose& pose, float growLength, float growWidth);
  // A car's drawn length and width.
  static glm::vec2 bodySize(int carNum);
  // Whether car keeps behind other: other drives ahead of it the same way. Of two cars that are each ahead of
  // the other (where two flows merge), the higher number keeps behind.
  static bool KeepsBehind(const Car& car, const LanePose& mine, const Car& other, const LanePose& theirs);

private:
  // Claims more of the car's lane when it runs short; records whom it waits for when it cannot.
  void Extend(Car& car, float dt);
  // Whether the car's lane from one distance to another is clear of the cars it keeps behind; else who is there.
  bool StretchClear(const Car& car, float from, float to, int& blocker);
  // The rectangles of another car's body and of its road up to a route distance.
  void TakenBy(const Car& other, float to, std::vector<CarBox>& out) const;
  // Whether car a comes before car b: the longer waiting, then the lower number.
  static bool FirstInLine(const Car& a, const Car& b);
  // Whether the waiter is held up, directly or down the line, by car.
  bool HeldUpBy(const Car& waiter, const Car& car) const;
  // Whether car keeps out of the body and claim of other: the car ahead in its flow, or one crossing its way,
  // unless other is itself held up by car.
  bool GivesWayTo(const Car& car, const Car& other) const;
  // How far ahead a car at this free speed keeps its claim.
  static float Lookahead(float freeSpeed, float dt);

  std::vector<CarBox> mine_, theirs_;
  // Frames run, which orders the waits.
  long frame_ = 0;
  // This frame's distance along its route and drawn pose of each driving car.
  std::array<float, carCount> along_{};
  std::array<LanePose, carCount> here_{};
};
