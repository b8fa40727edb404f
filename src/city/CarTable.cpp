/*
 * Holds the fixed data of the cars, one row each, and answers questions about city levels from it.
 * Lookups by car use the car number as the array index, so a row's num must equal its position.
 * The level functions scan the rows instead, so they follow the table when cars are added or moved
 * between levels.
 */
#include "city/CarTable.h"

namespace {

// Turns channels of 0 to 255 into 0 to 1 with full opacity; 51 becomes 0.2.
constexpr glm::vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

}  // namespace

const std::array<CarRow, carCount>& carTable() {
  // num, level, number in level, name, body, size (length, width, height), paint
  static const std::array<CarRow, carCount> table{{
      {0, 0, 0, "Buggy", CarBody::Hatchback, {0.78f, 0.46f, 0.24f}, rgb(231, 76, 60)},
      {1, 0, 1, "Hatch", CarBody::Hatchback, {0.82f, 0.47f, 0.24f}, rgb(52, 152, 219)},
      {2, 0, 2, "Mini", CarBody::Hatchback, {0.86f, 0.48f, 0.24f}, rgb(241, 196, 15)},
      {3, 0, 3, "Compact", CarBody::Hatchback, {0.9f, 0.49f, 0.24f}, rgb(46, 204, 113)},
      {4, 0, 4, "Cabbie", CarBody::Hatchback, {0.94f, 0.5f, 0.24f}, rgb(155, 89, 182)},
      {5, 1, 0, "Sedan", CarBody::Saloon, {1.0f, 0.52f, 0.22f}, rgb(236, 240, 241)},
      {6, 1, 1, "Coupe", CarBody::Saloon, {1.04f, 0.52f, 0.22f}, rgb(44, 62, 80)},
      {7, 1, 2, "Wagon", CarBody::Saloon, {1.08f, 0.52f, 0.22f}, rgb(211, 84, 0)},
      {8, 1, 3, "Cruiser", CarBody::Saloon, {1.12f, 0.52f, 0.22f}, rgb(22, 160, 133)},
      {9, 1, 4, "Shuttle", CarBody::Van, {1.05f, 0.56f, 0.28f}, rgb(149, 165, 166)},
      {10, 1, 5, "Van", CarBody::Van, {1.1f, 0.56f, 0.28f}, rgb(192, 57, 43)},
      {11, 1, 6, "Camper", CarBody::Van, {1.15f, 0.56f, 0.28f}, rgb(41, 128, 185)},
      {12, 2, 0, "Racer", CarBody::Sports, {1.0f, 0.54f, 0.16f}, rgb(255, 87, 34)},
      {13, 2, 1, "Roadster", CarBody::Sports, {1.04f, 0.54f, 0.16f}, rgb(255, 235, 59)},
      {14, 2, 2, "Cabrio", CarBody::Sports, {1.08f, 0.54f, 0.16f}, rgb(0, 188, 212)},
      {15, 2, 3, "Sprint", CarBody::Sports, {1.12f, 0.54f, 0.16f}, rgb(233, 30, 99)},
      {16, 2, 4, "Supercar", CarBody::Sports, {1.16f, 0.54f, 0.16f}, rgb(76, 175, 80)},
      {17, 2, 5, "Limo", CarBody::Limousine, {1.4f, 0.56f, 0.22f}, rgb(33, 33, 33)},
      {18, 2, 6, "Executive", CarBody::Limousine, {1.5f, 0.56f, 0.22f}, rgb(250, 250, 250)},
      {19, 2, 7, "Stretch", CarBody::Limousine, {1.6f, 0.56f, 0.22f}, rgb(121, 85, 72)},
      {20, 2, 8, "Grand Limo", CarBody::Limousine, {1.7f, 0.56f, 0.22f}, rgb(63, 81, 181)},
      {21, 2, 9, "Royal", CarBody::Limousine, {1.8f, 0.56f, 0.22f}, rgb(201, 162, 39)},
  }};
  return table;
}

int cityLevelOf(int carNum) { return carTable()[carNum].level; }

// Counts from 0 within the level: car 14 gives 2, as level 2 starts at car 12. The number must be
// a valid index, as nothing checks it here.
int carNumInLevel(int carNum) { return carTable()[carNum].numInLevel; }

// Gives 0, 5 and 12 for levels 0, 1 and 2. A level without cars gives carCount, which is not a
// valid car number, so test for it before indexing the table.
int firstCarOfLevel(int level) {
  for (const CarRow& car : carTable())
    if (car.level == level) return car.num;
  return carCount;
}

// Gives 5, 7 and 10 for levels 0, 1 and 2, and 0 for a level that no row has.
int carsInLevel(int level) {
  int n = 0;
  for (const CarRow& car : carTable()) n += car.level == level ? 1 : 0;
  return n;
}
