// The car table: every car once, in number order, split 5/7/10 over the levels and numbered within each.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "city/CarTable.h"

TEST(CarTable, CarsAreNumberedInOrderAndSplitOverTheLevels) {
  std::set<std::string> names;
  int previousLevel = 0;
  for (size_t i = 0; i < carTable().size(); ++i) {
    const CarRow& car = carTable()[i];
    EXPECT_EQ(car.num, static_cast<int>(i));
    EXPECT_GE(car.level, previousLevel) << i;
    EXPECT_EQ(car.numInLevel, car.num - firstCarOfLevel(car.level)) << i;
    EXPECT_EQ(cityLevelOf(car.num), car.level);
    EXPECT_EQ(carNumInLevel(car.num), car.numInLevel);
    EXPECT_TRUE(names.insert(car.name).second) << "two cars are named " << car.name;
    previousLevel = car.level;
  }
  EXPECT_EQ(carsInLevel(0), 5);
  EXPECT_EQ(carsInLevel(1), 7);
  EXPECT_EQ(carsInLevel(2), 10);
  EXPECT_EQ(firstCarOfLevel(1), 5);
  EXPECT_EQ(firstCarOfLevel(2), 12);
}
