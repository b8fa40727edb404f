#include "city/CarTable.h"

namespace {

// The first car number of each level.
constexpr int levelStarts[3] = {0, 5, 12};

}  // namespace

int cityLevelOf(int carNum) {
  if (carNum < levelStarts[1]) return 0;
  if (carNum < levelStarts[2]) return 1;
  return 2;
}

int carNumInLevel(int carNum) { return carNum - levelStarts[cityLevelOf(carNum)]; }
