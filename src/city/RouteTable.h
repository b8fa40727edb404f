#pragma once
// The hand-made routes between parking spots: checkpoint numbers per level, spot pair and car group. They live in
// assets/levels/routes.json, read and checked once at start-up.
#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// One pair of spots a < b with its checkpoint lists for the first and second car group.
struct RouteRow {
  int a = 0;
  int b = 0;
  std::vector<int> first;
  // Empty where the level has one group (the suburb) or the entry is open.
  std::vector<int> second;
};

// A route file that cannot be used: the message names the file and the row.
class RouteFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class RouteTable {
public:
  // Every row of a level in file order; empty for a level other than 0, 1, 2.
  const std::vector<RouteRow>& rows(int level) const;
  // The car group (0 or 1) of the car with number k within its level.
  int group(int level, int k) const;
  // The checkpoints a car k drives from spot p1 to spot p2, in driving order; empty when no row fits.
  std::vector<int> checkpoints(int level, int p1, int p2, int k) const;

private:
  friend RouteTable parseRouteTable(const std::string& text, const std::string& fileName);
  std::array<std::vector<RouteRow>, 3> rows_;
  // Per level, the inclusive ranges of the car numbers within the level that make each group.
  std::array<std::vector<std::pair<int, int>>, 3> groups_;
};

// Reads and checks a route file's text; fileName only labels the messages. Throws RouteFileError.
RouteTable parseRouteTable(const std::string& text, const std::string& fileName);
// Reads and checks the route file at path. Throws RouteFileError.
RouteTable loadRouteTable(const std::string& path);

// The game's table, read from the assets folder on first use. Throws RouteFileError.
const RouteTable& routeTable();

// Lookups in the game's table.
const std::vector<RouteRow>& routeRows(int level);
int routeGroup(int level, int k);
std::vector<int> routeCheckpoints(int level, int p1, int p2, int k);
