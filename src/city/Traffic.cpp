#include "city/Traffic.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "city/Car.h"

namespace {

// The half extent of a rectangle along an axis.
float reachAlong(const CarBox& box, glm::vec2 axis) {
  const glm::vec2 side(box.heading.y, -box.heading.x);
  return box.halfLength * std::abs(glm::dot(box.heading, axis)) + box.halfWidth * std::abs(glm::dot(side, axis));
}

float radiusOf(const CarBox& box) { return std::sqrt(box.halfLength * box.halfLength + box.halfWidth * box.halfWidth); }

bool separatedOn(const CarBox& a, const CarBox& b, glm::vec2 axis) {
  return std::abs(glm::dot(b.centre - a.centre, axis)) > reachAlong(a, axis) + reachAlong(b, axis);
}

glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

}  // namespace

bool boxesOverlap(const CarBox& a, const CarBox& b) {
  const float reach = radiusOf(a) + radiusOf(b);
  const glm::vec2 between = b.centre - a.centre;
  if (glm::dot(between, between) > reach * reach) return false;
  for (const CarBox* box : {&a, &b}) {
    if (separatedOn(a, b, box->heading)) return false;
    if (separatedOn(a, b, glm::vec2(box->heading.y, -box->heading.x))) return false;
  }
  return true;
}

glm::vec2 Traffic::bodySize(int carNum) { return glm::vec2(carTable()[carNum].size.x, carTable()[carNum].size.y) * 1.4f; }

CarBox Traffic::bodyBox(int carNum, const LanePose& pose, float growLength, float growWidth) {
  const glm::vec2 size = bodySize(carNum);
  return {flat(pose.position), pose.heading, size.x / 2.0f + growLength, size.y / 2.0f + growWidth};
}

void Traffic::TripStarted(Car& car) {
  car.claimEnd = 0.0f;
  car.requestTo = 0.0f;
  car.easing = false;
  car.waitingFor = -1;
  car.waitTime = 0.0f;
}

float Traffic::Lookahead(float freeSpeed, float dt) {
  // Enough that a car on a free road never brakes, even after a frame's drive and a sudden rise of the pace;
  // no more, so a claim through a junction holds up crossing cars briefly.
  return 1.5f + freeSpeed * (brakeTime + 0.25f + dt);
}

void Traffic::onFrame(float dt) {
  ++frame_;
  if (!rules) return;
  std::array<Car*, carCount> order{};
  int count = 0;
  for (Car* car : cars)
    if (car && car->goAnimBool && !car->lane.empty()) {
      order[count++] = car;
      along_[car->num] = car->distanceDriven();
      here_[car->num] = car->lane.poseAt(along_[car->num]);
    }
  // First come, first served: the longest waiting claims first, then the lower car number.
  std::sort(order.begin(), order.begin() + count, [](const Car* a, const Car* b) { return FirstInLine(*a, *b); });
  for (int i = 0; i < count; ++i) Extend(*order[i], dt);
}

bool Traffic::FirstInLine(const Car& a, const Car& b) {
  const long ka = a.waitingFor >= 0 ? a.waitSince : LONG_MAX, kb = b.waitingFor >= 0 ? b.waitSince : LONG_MAX;
  return ka != kb ? ka < kb : a.num < b.num;
}

void Traffic::Extend(Car& car, float dt) {
  const float total = car.lane.length();
  if (car.claimEnd >= total) return;
  const float at = along_[car.num];
  const float ahead = Lookahead(car.freeSpeed, dt);
  // A car with road enough ahead leaves its claim as it is.
  if (car.waitingFor < 0 && car.claimEnd - at > ahead - 1.0f) return;
  const float want = std::min(total, at + ahead);
  int blocker = -1;
  // Whole chunks while the road is clear, then ever shorter ones up to whoever is ahead; a car already
  // waiting tries the shortest first, as the road ahead of it is most likely still taken.
  const float shortest = claimChunk / 8.0f;
  float chunk = car.waitingFor >= 0 ? shortest : claimChunk;
  bool growing = car.waitingFor >= 0;
  while (chunk >= shortest && car.claimEnd < want) {
    const float next = std::min(car.claimEnd + chunk, want);
    if (StretchClear(car, car.claimEnd, next, blocker)) {
      car.claimEnd = next;
      if (growing) chunk = std::min(chunk * 2.0f, claimChunk);
    } else {
      if (growing && chunk == shortest) break;
      growing = false;
      chunk /= 2.0f;
    }
  }
  if (blocker >= 0 && car.claimEnd - at < ahead - 1.0f) {
    if (car.waitingFor < 0) car.waitSince = frame_;
    car.waitingFor = blocker;
    // The road it asks for next is kept for it from those who came later.
    car.requestTo = std::min(car.claimEnd + claimChunk, total);
  } else {
    car.waitingFor = -1;
    car.requestTo = car.claimEnd;
  }
}

bool Traffic::StretchClear(const Car& car, float from, float to, int& blocker) {
  mine_.clear();
  for (float s = from;; s += claimStep) {
    const float at = std::min(s, to);
    mine_.push_back(bodyBox(car.num, car.lane.poseAt(at), gapAhead, gapSide));
    if (at >= to) break;
  }
  // One circle around the whole stretch turns away the cars far from it.
  const glm::vec2 middle = flat(car.lane.poseAt((from + to) / 2.0f).position);
  const float reach = (to - from) / 2.0f + radiusOf(mine_.front());
  const int level = cityLevelOf(car.num);
  for (Car* other : cars) {
    if (!other || other == &car || cityLevelOf(other->num) != level) continue;
    if (!other->goAnimBool || other->lane.empty()) continue;
    const float theirFrom = along_[other->num];
    float theirTo = std::max(other->claimEnd, theirFrom);
    if (other->waitingFor >= 0 && FirstInLine(*other, car)) theirTo = std::max(theirTo, other->requestTo);
    const float theirLength = theirTo - theirFrom;
    const glm::vec2 theirMiddle = flat(other->lane.poseAt(theirFrom + theirLength / 2.0f).position);
    const float theirReach = theirLength / 2.0f + glm::length(bodySize(other->num)) / 2.0f + gapAhead + gapSide;
    const glm::vec2 between = theirMiddle - middle;
    if (glm::dot(between, between) > (reach + theirReach) * (reach + theirReach)) continue;
    if (!GivesWayTo(car, *other)) continue;
    TakenBy(*other, theirTo, theirs_);
    for (const CarBox& a : mine_)
      for (const CarBox& b : theirs_)
        if (boxesOverlap(a, b)) {
          blocker = other->num;
          return false;
        }
  }
  return true;
}

bool Traffic::KeepsBehind(const Car& car, const LanePose& mine, const Car& other, const LanePose& theirs) {
  if (glm::dot(mine.heading, theirs.heading) < sameWay) return false;
  const glm::vec2 toThem = flat(theirs.position) - flat(mine.position);
  if (glm::dot(toThem, mine.heading) <= 0.0f) return false;
  // Each ahead of the other: one must give way, and the rule picks the same one every time.
  if (glm::dot(-toThem, theirs.heading) > 0.0f) return car.num > other.num;
  return true;
}

bool Traffic::HeldUpBy(const Car& waiter, const Car& car) const {
  int next = waiter.waitingFor;
  for (int step = 0; step < carCount && next >= 0; ++step) {
    if (next == car.num) return true;
    next = cars[next] ? cars[next]->waitingFor : -1;
  }
  return false;
}

bool Traffic::GivesWayTo(const Car& car, const Car& other) const {
  // A car behind in the same flow keeps behind this one instead.
  const LanePose& mine = here_[car.num];
  const LanePose& theirs = here_[other.num];
  const bool sameWay = glm::dot(mine.heading, theirs.heading) >= Traffic::sameWay;
  if (sameWay && !KeepsBehind(car, mine, other, theirs)) return false;
  // Waiting for a car that waits, down the line, for this one would close a ring in which nobody moves: this
  // car goes first.
  return !HeldUpBy(other, car);
}

void Traffic::TakenBy(const Car& other, float to, std::vector<CarBox>& out) const {
  out.clear();
  const float from = along_[other.num];
  for (float s = from;; s += claimStep) {
    const float at = std::min(s, to);
    out.push_back(bodyBox(other.num, other.lane.poseAt(at), gapAhead, gapSide));
    if (at >= to) break;
  }
}

float Traffic::Allow(Car& car, float freeProgress, float dt) {
  car.freeSpeed = dt > 0.0f ? freeProgress * 6.0f / dt : 0.0f;
  if (!rules || dt <= 0.0f) return freeProgress;
  const float total = car.lane.length();
  const float at = car.distanceDriven();
  const float room = std::max(car.claimEnd - at, 0.0f);
  const float freeStep = freeProgress * 6.0f;
  // The trip's end is no wait: the car parks there as it always did.
  const bool toTheEnd = car.claimEnd >= total;
  float speed = car.freeSpeed;
  if (!toTheEnd) speed = std::min(speed, room / brakeTime);
  if (car.easing) speed = std::min(speed, car.lastSpeed + car.freeSpeed / gatherTime * dt);
  float step = std::min(speed * dt, toTheEnd ? freeStep : room);
  if (step >= freeStep) {
    car.easing = false;
    car.lastSpeed = car.freeSpeed;
    car.waitTime = 0.0f;
    return freeProgress;
  }
  step = std::max(step, 0.0f);
  car.easing = true;
  car.lastSpeed = step / dt;
  // Creeping counts as waiting: the car is held, not driving.
  if (step < 0.002f) {
    car.waitTime += dt;
    car.longestWait = std::max(car.longestWait, car.waitTime);
  } else {
    car.waitTime = 0.0f;
  }
  return step / 6.0f;
}
