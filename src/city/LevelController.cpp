/*
 * Copies the positions of a level's marker objects into four lists, then joins them with the route
 * table's checkpoint numbers into the points a car drives through. Build has to have finished,
 * which init tells, before GetPath indexes the lists.
 */
#include "city/LevelController.h"

#include <algorithm>

#include "city/CarTable.h"
#include "city/RouteTable.h"

namespace {

glm::vec3 worldOf(const rc::Object& o) { return o.transform.position(); }

}  // namespace

void LevelController::onStart() { Build(); }

void LevelController::Build() {
  init = false;
  // A missing marker leaves the level unbuilt: its passengers never start.
  if (!CheckPoints || !ParkingPos || !HumanPos || !HumanCarPos) return;

  CP.clear();
  // Fills index 0, so that checkpoint numbers, which start at 1, index CP directly: child 0 lands
  // in CP[1].
  CP.push_back(glm::vec3(0.0f));
  for (size_t n = 0; n < CheckPoints->childCount(); ++n) CP.push_back(worldOf(CheckPoints->child(n)));

  PP.clear();
  for (size_t i = 0; i < ParkingPos->childCount(); ++i) {
    const rc::Object& spot = ParkingPos->child(i);
    if (spot.childCount() < 2) return;
    const rc::Object& parking = spot.child(0);
    const rc::Object& approach = spot.child(1);
    // The loop below reads both markers by the same j, so a parking point without an approach
    // point ends Build with init still false.
    if (approach.childCount() < parking.childCount()) return;
    auto& cars = PP.emplace_back();
    for (size_t j = 0; j < parking.childCount(); ++j)
      cars.push_back({worldOf(parking.child(j)), worldOf(approach.child(j))});
  }

  HP.clear();
  for (size_t i = 0; i < HumanPos->childCount(); ++i) {
    auto& paths = HP.emplace_back();
    const rc::Object& spot = HumanPos->child(i);
    for (size_t j = 0; j < spot.childCount(); ++j) {
      auto& path = paths.emplace_back();
      const rc::Object& marker = spot.child(j);
      for (size_t p = 0; p < marker.childCount(); ++p) path.push_back(worldOf(marker.child(p)));
    }
  }

  HCP.clear();
  for (size_t i = 0; i < HumanCarPos->childCount(); ++i) {
    auto& doors = HCP.emplace_back();
    const rc::Object& spot = HumanCarPos->child(i);
    for (size_t k = 0; k < spot.childCount(); ++k) doors.push_back(worldOf(spot.child(k)));
  }
  init = true;
}

// Leaves and enters a bay through its approach point. Checkpoints {3, 7} give six points: parking,
// approach, CP[3], CP[7], approach, parking. An empty checkpoint list leaves just the four bay
// points.
std::vector<glm::vec3> LevelController::GetPath(int p1, int p2, int carNum) const {
  const int k = carNumInLevel(carNum);
  std::vector<glm::vec3> path;
  path.push_back(PP[p1][k][0]);
  path.push_back(PP[p1][k][1]);
  for (int n : routeCheckpoints(level, p1, p2, k)) path.push_back(CP[n]);
  path.push_back(PP[p2][k][1]);
  path.push_back(PP[p2][k][0]);
  return path;
}
