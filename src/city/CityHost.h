#pragma once
// What the cars and passengers ask of the game: the pace, the upgrade levels, the city's objects, payouts and trips.
#include <glm/glm.hpp>
#include <vector>
#include "boost/TrafficSpeed.h"

class Car;
class LevelController;

class CityHost : public TrafficSpeed {
public:
  // How far car carNum's payout timer gets in dt seconds, from its shop level and the traffic's pace.
  virtual float carProgress(int carNum, float dt) const = 0;
  // How far a passenger walks in dt seconds, from the walking-speed upgrade and the traffic's pace.
  virtual float walkStep(float dt, bool run) const = 0;
  // The car carNum and the controller of a city level; null while the scene lacks them.
  virtual Car* cityCar(int carNum) const = 0;
  virtual LevelController* cityLevel(int level) const = 0;
  // Body colours a passenger is drawn in.
  virtual const std::vector<glm::vec4>& passengerColours() const = 0;
  // A driving car has filled its payout timer.
  virtual void GetCarMoney(int carNum) = 0;
  // A car has parked at the end of its trip: its passengers get out and new ones come.
  virtual void tripEnded(int carNum) = 0;
  // A passenger has reached the parked car carNum: its next trip starts.
  virtual void SetCarPath(int carNum) = 0;

protected:
  ~CityHost() = default;
};
