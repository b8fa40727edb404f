// The folders of src/ include each other one way only, and the engine layer includes nothing of the game.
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

// Every quoted include of a source file whose path starts with a folder of root; platform counts as one folder.
std::vector<FolderEdge> folderEdges(const fs::path& root) {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/)");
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

TEST(IncludeGraph, SourceFoldersHaveNoCycleAndTheEngineIncludesNoGameFolder) {
  const auto edges = folderEdges(RIDECITY_SOURCE_DIR);
  ASSERT_FALSE(edges.empty());
  EXPECT_TRUE(engineIncludesOfGame(edges).empty()) << "engine files include the game:\n"
                                                   << describe(engineIncludesOfGame(edges));
  const auto cycle = findCycle(edges);
  EXPECT_TRUE(cycle.empty()) << "folders include each other in a cycle:\n" << describe(cycle);
}

}  // namespace
