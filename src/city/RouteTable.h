#pragma once
// The hand-made routes between parking spots: checkpoint numbers per level, spot pair and car group.
#include <vector>

// One pair of spots a < b with its checkpoint lists for the first and second car group.
struct RouteRow {
  int a = 0;
  int b = 0;
  std::vector<int> first;
  // Empty where the level has one group (the suburb) or the entry is open.
  std::vector<int> second;
};

// Every row of a level in table order; empty for a level other than 0, 1, 2.
const std::vector<RouteRow>& routeRows(int level);

// The car group (0 or 1) of the car with number k within its level.
int routeGroup(int level, int k);

// The checkpoints a car k drives from spot p1 to spot p2, in driving order; empty when no row fits.
std::vector<int> routeCheckpoints(int level, int p1, int p2, int k);
