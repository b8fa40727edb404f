#pragma once
// The 22 cars, declared once: their city level, number within the level, shop name, body and paint.
// The shop rows, the 3D bodies, the shop pictures and the level split all read this table.
#include <array>
#include <glm/glm.hpp>

constexpr int carCount = 22;
constexpr int levelCount = 3;

// The kinds of body: small hatchbacks in the suburb, saloons and vans in the center, sports cars and
// limousines in the metropolis.
enum class CarBody { Hatchback, Saloon, Van, Sports, Limousine };

struct CarRow {
  int num;
  // City level: 0 suburb, 1 center, 2 metropolis.
  int level;
  // Number within the level, from 0; it picks the car's parking place at every spot.
  int numInLevel;
  // The name on its shop row.
  const char* name;
  CarBody body;
  // Body measures in the car's own units (the car stands at scale 1.4): length, width, height.
  glm::vec3 size;
  glm::vec4 paint;
};

// Every car, indexed by car number.
const std::array<CarRow, carCount>& carTable();

// The city level of car carNum: 0 suburb, 1 center, 2 metropolis.
int cityLevelOf(int carNum);
// The number of car carNum within its level, from 0.
int carNumInLevel(int carNum);
// The first car number of a level and the number of its cars.
int firstCarOfLevel(int level);
int carsInLevel(int level);
