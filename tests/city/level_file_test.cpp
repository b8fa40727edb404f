// Reading the level files: the committed ones load, damaged ones stop with the file and the problem named.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "city/Assets.h"
#include "city/LevelFile.h"

namespace {

std::string levelPath(int level) { return fmt::format("{}/levels/level{}.json", assetsDir(), level); }

// A file that cannot be opened gives an empty string here, which the JSON parser then refuses with
// an exception.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The error text of reading text as level level, or "" when it reads.
std::string errorOf(const std::string& text, int level = 0) {
  // Parsing comes first and needs no level number; the check then holds the result against the
  // expected level. Other kinds of exception are not caught, so they fail the test instead of
  // passing as an error text.
  try {
    LevelFile f = parseLevelFile(text, "damaged.json");
    checkLevelFile(f, level, "damaged.json");
  } catch (const LevelFileError& e) {
    return e.what();
  }
  // An empty text contains none of the wanted messages, so damage that slips through fails the
  // test.
  return "";
}

TEST(LevelFile, CommittedLevelsLoadAndHoldWhatTheTrafficNeeds) {
  for (int level = 0; level < 3; ++level) {
    const LevelFile f = loadLevelFile(levelPath(level), level);
    EXPECT_EQ(f.level, level);
    // The file may hold spare checkpoints and spots; the counts are lower limits.
    EXPECT_GE(f.checkpoints.size(), size_t(checkpointsInLevel(level)));
    EXPECT_GE(f.spots.size(), size_t(spotsInLevel(level)));
    EXPECT_FALSE(f.lots.empty());
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an element.
    EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();
  }
}

TEST(LevelFile, DamagedFilesNameTheFileAndTheProblem) {
  const nlohmann::json good = nlohmann::json::parse(readText(levelPath(0)));
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> damage;
    const char* message;
  };
  // Each entry spoils one thing and gives a fragment of the expected message, with places counted
  // from 0. The two "too few" cases depend on level 0 holding exactly the minimum: with 35
  // checkpoints in the file, removing one would still leave the 34 the routes need, and the case
  // would fail.
  const std::vector<Case> cases = {
      {"missing member", [](auto& j) { j.erase("checkpoints"); }, "missing \"checkpoints\""},
      {"short point", [](auto& j) { j["spots"][2]["doors"][1] = {1.0, 2.0}; }, "spots[2].doors[1]: expected [x, y, z]"},
      {"text for number", [](auto& j) { j["checkpoints"][3][0] = "x"; }, "checkpoints[3]: expected a number"},
      {"too few checkpoints", [](auto& j) { j["checkpoints"].erase(j["checkpoints"].begin()); },
       "checkpoints: the routes need 34"},
      {"too few spots", [](auto& j) { j["spots"].erase(4); }, "spots: the cars need 5"},
      {"car without parking", [](auto& j) { j["spots"][1]["parking"].erase(4); }, "spots[1].parking: needs a point"},
      {"no walking path", [](auto& j) { j["spots"][0]["paths"] = nlohmann::json::array(); },
       "spots[0].paths: needs at least one walking path"},
      {"empty walking path", [](auto& j) { j["spots"][3]["paths"][1] = nlohmann::json::array(); },
       "spots[3].paths[1]: a walking path needs at least one point"},
      {"other level", [](auto& j) { j["level"] = 2; }, "level: expected 0, got 2"},
      {"odd lot", [](auto& j) { j["lots"][0]["kind"] = "castle"; }, "lots[0].kind: expected"},
      {"flipped ground", [](auto& j) { j["ground"]["max"] = {-100, -100}; }, "ground: max must lie above min"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one case's damage does not hide the next one's.
    nlohmann::json j = good;
    c.damage(j);
    const std::string error = errorOf(j.dump());
    EXPECT_NE(error.find("level file damaged.json: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  // Text cut off in the middle and valid JSON of the wrong kind are told apart by their messages.
  EXPECT_NE(errorOf("{\"level\": 0,").find("damaged.json: not valid JSON"), std::string::npos);
  EXPECT_NE(errorOf("[]").find("expected a JSON object"), std::string::npos);
}

TEST(LevelFile, UnknownMembersAreWarnedAboutNotRefused) {
  nlohmann::json j = nlohmann::json::parse(readText(levelPath(1)));
  j["colour"] = "blue";
  j["spots"][0]["bench"] = 1;
  const LevelFile f = parseLevelFile(j.dump(), "extra.json");
  // The order is part of the test: the warning about the spot comes before the one about the top
  // level, although "colour" was added first and also sorts first among the keys.
  ASSERT_EQ(f.warnings.size(), 2u);
  EXPECT_NE(f.warnings[0].find("extra.json: unknown member \"spots[0].bench\""), std::string::npos);
  EXPECT_NE(f.warnings[1].find("unknown member \"colour\""), std::string::npos);
}

TEST(LevelFile, MissingFileIsNamed) {
  try {
    loadLevelFile("/nonexistent/level9.json", 0);
    // Reached when nothing was thrown; without it a silent success would pass the test.
    FAIL();
  } catch (const LevelFileError& e) {
    EXPECT_STREQ(e.what(), "level file /nonexistent/level9.json: cannot be opened");
  }
}

}  // namespace
