#pragma once
// The layout of one city level as written by the level generator, read and checked before the city is built.
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>
#include "city/CarTable.h"
#include <vector>

// One parking spot: per car k its parking, approach and door point, and the walking paths of passengers.
struct LevelSpot {
  std::vector<glm::vec3> parking;
  std::vector<glm::vec3> approach;
  std::vector<std::vector<glm::vec3>> paths;
  std::vector<glm::vec3> doors;
};

// A flat strip on the ground from a to b (x, z) of the given width: a road, lane or sidewalk.
struct LevelStrip {
  glm::vec2 a{0.0f};
  glm::vec2 b{0.0f};
  float width = 0.0f;
};

// A building lot: its rectangle (x, z), kind ("house", "block" or "tower") and height.
struct LevelLot {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  std::string kind;
  float height = 0.0f;
};

// A small street prop ("lamp", "bench" or "hydrant") at a point (x, z).
struct LevelProp {
  glm::vec2 at{0.0f};
  std::string kind;
};

// Everything a level file holds.
struct LevelFile {
  int level = 0;
  int seed = 0;
  // Element i is checkpoint i + 1.
  std::vector<glm::vec3> checkpoints;
  std::vector<LevelSpot> spots;
  glm::vec2 groundMin{0.0f};
  glm::vec2 groundMax{0.0f};
  std::vector<LevelStrip> roads, lanes, sidewalks;
  // The paint: zebra crossings (from kerb to kerb, as deep as the stripes are long), stop lines, dashed centre
  // lines and parking bays (along the parked car, as long and wide as the bay).
  std::vector<LevelStrip> crossings, stopLines, centreLines, bays;
  std::vector<LevelLot> lots;
  std::vector<glm::vec2> trees;
  std::vector<LevelProp> props;
  // Members the reader does not know, as "file: key"; worth a log line, not a stop.
  std::vector<std::string> warnings;
};

// A level file that cannot be used; the text names the file and the problem.
class LevelFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads a level's text; fileName only labels the messages. Throws LevelFileError.
LevelFile parseLevelFile(const std::string& text, const std::string& fileName);
// Reads and checks the file at path for level number level. Throws LevelFileError.
LevelFile loadLevelFile(const std::string& path, int level);
// Checks what the traffic needs of level number level: enough checkpoints, spots, cars per spot, paths.
void checkLevelFile(const LevelFile& file, int level, const std::string& fileName);

// The highest checkpoint number the routes of a level use: 34, 48, 56.
int checkpointsInLevel(int level);
// Spots the cars of a level may start at: 5, 7, 10.
int spotsInLevel(int level);
