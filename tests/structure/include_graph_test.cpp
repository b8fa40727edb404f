// The folders of src/ include each other one way only, the engine layer includes nothing of the game, and the
// engine's own folders include each other downwards only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One include between two folders of the source tree, with the first line that makes it.
struct FolderEdge {
  std::string from, to;
  std::string where;  // file:line
};

// The folders directly inside root.
std::set<std::string> subfolders(const fs::path& root) {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  return folders;
}

// Every quoted include of a source file under root whose path, after prefix, starts with a folder of root; in src/
// platform counts as one folder, and in src/platform the includes read "platform/<folder>/...".
std::vector<FolderEdge> folderEdges(const fs::path& root, const std::string& prefix = "") {
  const std::set<std::string> folders = subfolders(root);
  const std::regex include("^\\s*#\\s*include\\s*\"" + prefix + "([^/\"]+)/");
  std::vector<FolderEdge> edges;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const fs::path relative = fs::relative(entry.path(), root);
    const std::string from = relative.begin()->string();
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include) || !folders.count(m[1]) || m[1] == from) continue;
      edges.push_back({from, m[1], relative.string() + ":" + std::to_string(n)});
    }
  }
  return edges;
}

// A folder cycle as the edges that close it, empty when the graph has none.
std::vector<FolderEdge> findCycle(const std::vector<FolderEdge>& edges) {
  std::map<std::string, std::vector<const FolderEdge*>> out;
  for (const FolderEdge& e : edges) out[e.from].push_back(&e);
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<const FolderEdge*> path;
  std::vector<FolderEdge> cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    for (const FolderEdge* e : out[folder]) {
      path.push_back(e);
      if (state[e->to] == 1) {
        auto start = path.begin();
        while ((*start)->from != e->to) ++start;
        for (auto it = start; it != path.end(); ++it) cycle.push_back(**it);
        return true;
      }
      if (state[e->to] == 0 && visit(e->to)) return true;
      path.pop_back();
    }
    state[folder] = 2;
    return false;
  };
  for (const auto& [folder, unused] : out)
    if (state[folder] == 0 && visit(folder)) break;
  return cycle;
}

std::string describe(const std::vector<FolderEdge>& edges) {
  std::string text;
  for (const FolderEdge& e : edges) text += "  " + e.from + " -> " + e.to + " (" + e.where + ")\n";
  return text;
}

// The engine's folders from the bottom up: a folder includes only folders of lower layers, never one beside it.
const std::vector<std::vector<std::string>> platformLayers = {
    {"core"},                      // objects, transforms, components, the scene
    {"ui", "physics", "render"},   // what a scene's objects hold: interface, colliders and cameras, drawables
    {"services"},                  // store, clock, log, HTTP, ads (whose overlay is an interface object)
    {"app", "desktop"},            // one run of the app: its services, its scene and the app notices; the services
                                   // only the desktop has (libcurl's HTTP and addresses, the data folder's lock)
    {"replay", "host"},            // records and replays a run; what every platform's host shares, and scripts
    {"headless", "gl", "openal"},  // the platform without a window; the GL renderer; the sound
    {"sdl", "web"},                // the platforms with a window
};

// The layer of each engine folder, by its position in the list above.
std::map<std::string, size_t> layerOf(const std::vector<std::vector<std::string>>& layers) {
  std::map<std::string, size_t> layer;
  for (size_t i = 0; i < layers.size(); ++i)
    for (const std::string& folder : layers[i]) layer[folder] = i;
  return layer;
}

// Includes that go sideways or upwards, and (as edges to "?") folders that have no layer.
std::vector<FolderEdge> againstTheLayers(const fs::path& root, const std::vector<FolderEdge>& edges,
                                         const std::vector<std::vector<std::string>>& layers) {
  const auto layer = layerOf(layers);
  std::vector<FolderEdge> wrong;
  for (const std::string& folder : subfolders(root))
    if (!layer.count(folder)) wrong.push_back({folder, "?", "platform/" + folder + " has no layer"});
  for (const FolderEdge& e : edges)
    if (layer.count(e.from) && layer.count(e.to) && layer.at(e.to) >= layer.at(e.from)) wrong.push_back(e);
  return wrong;
}

std::vector<FolderEdge> engineIncludesOfGame(const std::vector<FolderEdge>& edges) {
  std::vector<FolderEdge> wrong;
  for (const FolderEdge& e : edges)
    if (e.from == "platform") wrong.push_back(e);
  return wrong;
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(IncludeGraph, TheCheckFindsAFolderCycleAndAnEngineFileIncludingTheGame) {
  const fs::path root = fs::temp_directory_path() / ("ridecity-include-graph-" + std::to_string(::getpid()));
  fs::remove_all(root);
  write(root / "game/Hub.h", "#include \"city/Car.h\"\n#include \"platform/core/Object.h\"\n");
  write(root / "city/Car.h", "#include <vector>\n#include \"city/Route.h\"\n");
  write(root / "city/Car.cpp", "// #include \"game/Hub.h\" is only a comment\n#include \"boost/Speed.h\"\n");
  write(root / "boost/Speed.cpp", "#include \"game/Hub.h\"\n");
  write(root / "platform/core/Object.h", "#include \"platform/core/Transform.h\"\n");
  write(root / "platform/sdl/Art.cpp", "  #include \"scenes/Look.h\"\n");
  fs::create_directories(root / "scenes");

  const auto edges = folderEdges(root);
  const auto cycle = findCycle(edges);
  std::set<std::string> inCycle;
  for (const FolderEdge& e : cycle) inCycle.insert(e.from);
  EXPECT_EQ(inCycle, (std::set<std::string>{"game", "city", "boost"})) << describe(cycle);
  const auto wrong = engineIncludesOfGame(edges);
  ASSERT_EQ(wrong.size(), 1u) << describe(wrong);
  EXPECT_EQ(wrong[0].where, "platform/sdl/Art.cpp:1");

  // Breaking the one back edge leaves no cycle.
  write(root / "boost/Speed.cpp", "#include \"boost/Speed.h\"\n");
  EXPECT_TRUE(findCycle(folderEdges(root)).empty());
  fs::remove_all(root);
}

TEST(IncludeGraph, TheCheckFindsEngineIncludesSidewaysOrUpwardsAndFoldersWithoutALayer) {
  const fs::path root = fs::temp_directory_path() / ("ridecity-platform-graph-" + std::to_string(::getpid()));
  fs::remove_all(root);
  write(root / "core/Scene.h", "#include \"platform/core/Object.h\"\n#include \"platform/app/App.h\"\n");
  write(root / "ui/Canvas.h", "#include \"platform/core/Scene.h\"\n#include \"platform/render/Mesh.h\"\n");
  write(root / "render/Mesh.h", "#include \"platform/core/Object.h\"\n");
  write(root / "app/App.h", "#include \"platform/ui/Canvas.h\"\n");
  write(root / "extra/Thing.h", "#include \"platform/core/Object.h\"\n");
  const std::vector<std::vector<std::string>> layers = {{"core"}, {"ui", "render"}, {"app"}};

  const auto edges = folderEdges(root, "platform/");
  std::set<std::string> wrong;
  for (const FolderEdge& e : againstTheLayers(root, edges, layers)) wrong.insert(e.from + " -> " + e.to);
  EXPECT_EQ(wrong, (std::set<std::string>{"core -> app", "ui -> render", "extra -> ?"}));
  EXPECT_FALSE(findCycle(edges).empty());
  fs::remove_all(root);
}

TEST(IncludeGraph, SourceFoldersHaveNoCycleAndTheEngineIncludesNoGameFolder) {
  const auto edges = folderEdges(RIDECITY_SOURCE_DIR);
  ASSERT_FALSE(edges.empty());
  EXPECT_TRUE(engineIncludesOfGame(edges).empty()) << "engine files include the game:\n"
                                                   << describe(engineIncludesOfGame(edges));
  const auto cycle = findCycle(edges);
  EXPECT_TRUE(cycle.empty()) << "folders include each other in a cycle:\n" << describe(cycle);
}

TEST(IncludeGraph, EngineFoldersIncludeOnlyTheLayersBelowThem) {
  const fs::path root = fs::path(RIDECITY_SOURCE_DIR) / "platform";
  const auto edges = folderEdges(root, "platform/");
  ASSERT_FALSE(edges.empty());
  const auto cycle = findCycle(edges);
  EXPECT_TRUE(cycle.empty()) << "engine folders include each other in a cycle:\n" << describe(cycle);
  const auto wrong = againstTheLayers(root, edges, platformLayers);
  EXPECT_TRUE(wrong.empty()) << "engine includes against the layers (a new folder takes its place in platformLayers):\n"
                             << describe(wrong);
}

}  // namespace
