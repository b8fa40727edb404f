// The settings store: typed values, the flush schedule, atomic files with a backup, damaged files, crashes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TempFolder.h"
#include "platform/core/App.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

using namespace rc;
using rc::test::TempFolder;

namespace {

struct StoreFixture {
  StoreFixture() { log.quiet = true; }
  TempFolder folder;
  Log log;
  std::unique_ptr<SettingsStore> open() { return std::make_unique<SettingsStore>(folder.path, &log); }
  bool logged(const std::string& part) const {
    for (const auto& l : log.lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

const char* goodFile = R"({"ints":{"money":120},"floats":{"speed":1.5},"strings":{"sv":"{}"}})";
const char* otherGoodFile = R"({"ints":{"money":7},"floats":{},"strings":{}})";

}  // namespace

TEST(SettingsStore, ValuesAreTypedAndAKeyHoldsOneType) {
  SettingsStore store;
  store.setString("k", "text");
  store.setInt("k", 5);
  EXPECT_EQ(store.getInt("k"), 5);
  EXPECT_EQ(store.getString("k", "none"), "none");
  store.setFloat("k", 2.5f);
  EXPECT_EQ(store.getInt("k", -1), -1);
  EXPECT_FLOAT_EQ(store.getFloat("k"), 2.5f);
  store.setString("k", "again");
  EXPECT_EQ(store.data().ints.size() + store.data().floats.size(), 0u);
  EXPECT_TRUE(store.has("k"));
  store.remove("k");
  EXPECT_FALSE(store.has("k"));
  EXPECT_EQ(store.getInt("missing", 42), 42);
}

TEST(SettingsStore, ValuesSurviveAFlushAndAReopen) {
  StoreFixture f;
  auto store = f.open();
  store->setInt("money", std::numeric_limits<int>::min());
  store->setInt("gems", std::numeric_limits<int>::max());
  store->setFloat("speed", 0.25f);
  store->setString("sv", "{\"money\":5}\n\"quoted\"");
  ASSERT_TRUE(store->flush());
  auto again = f.open();
  EXPECT_EQ(again->data().ints, store->data().ints);
  EXPECT_EQ(again->data().floats, store->data().floats);
  EXPECT_EQ(again->data().strings, store->data().strings);
  EXPECT_TRUE(f.log.lines().empty());
}

TEST(SettingsStore, ParsingRejectsDamagedFilesWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"", "JSON"},
      {R"({"ints":{"a":1})", "JSON"},
      {"[1,2]", "object"},
      {R"({"ints":[]})", "object"},
      {R"({"bools":{}})", "bools"},
      {R"({"ints":{"a":"1"}})", "\"a\""},
      {R"({"ints":{"a":1.5}})", "\"a\""},
      {R"({"ints":{"a":2147483648}})", "range"},
      {R"({"ints":{"a":-2147483649}})", "range"},
      {R"({"ints":{"a":18446744073709551615}})", "range"},
      {R"({"floats":{"f":1e39}})", "range"},
      {R"({"floats":{"f":"x"}})", "\"f\""},
      {R"({"strings":{"s":5}})", "\"s\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_FALSE(parseSettings(c.text, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  const auto edge = parseSettings(R"({"ints":{"a":2147483647,"b":-2147483648},"floats":{"f":-3.4e38}})");
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->ints.at("a"), 2147483647);
  EXPECT_EQ(edge->ints.at("b"), -2147483648);
  EXPECT_TRUE(parseSettings("{}"));
}

TEST(SettingsStore, AValueThatCannotBeStoredIsRefusedAndTheFileStaysReadable) {
  StoreFixture f;
  auto store = f.open();
  store->setInt("money", 10);
  store->setFloat("volume", 0.5f);
  store->setFloat("volume", std::nanf(""));
  store->setFloat("zoom", std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(store->getFloat("volume"), 0.5f);
  EXPECT_FALSE(store->has("zoom"));
  EXPECT_TRUE(f.logged("volume"));
  store->flush();
  auto again = f.open();
  EXPECT_EQ(again->getInt("money"), 10);
  EXPECT_FLOAT_EQ(again->getFloat("volume"), 0.5f);
}

TEST(SettingsStore, FlushesAtMostOnceASecondWhileChangedAndNeverPerWrite) {
  StoreFixture f;
  auto store = f.open();
  store->tick(5.0);
  EXPECT_EQ(store->flushCount(), 0) << "nothing to write";
  for (int frame = 0; frame < 59; ++frame) {
    store->setInt("money", frame);
    store->tick(1.0 / 60.0);
  }
  EXPECT_EQ(store->flushCount(), 1) << "the first change after a quiet spell goes out at once";
  store->setInt("money", 100);
  store->tick(1.0 / 60.0);
  EXPECT_EQ(store->flushCount(), 1) << "59/60 of a second since the last flush";
  store->tick(1.0 / 30.0);
  EXPECT_EQ(store->flushCount(), 2);
  EXPECT_EQ(f.open()->getInt("money"), 100);
  store->tick(10.0);
  EXPECT_EQ(store->flushCount(), 2);
  store->setString("sv", "same");
  store->flush();
  store->setString("sv", "same");
  store->tick(10.0);
  EXPECT_EQ(store->flushCount(), 3) << "writing the value it already holds changes nothing";
}

TEST(SettingsStore, AFlushReplacesTheFileAtomicallyAndKeepsThePreviousOneAsBackup) {
  StoreFixture f;
  auto store = f.open();
  store->setInt("money", 1);
  store->flush();
  EXPECT_FALSE(f.folder.exists("settings.json.bak"));
  const std::string first = f.folder.read("settings.json");
  store->setInt("money", 2);
  store->flush();
  EXPECT_EQ(f.folder.read("settings.json.bak"), first);
  EXPECT_EQ(*parseSettings(f.folder.read("settings.json")), *parseSettings(serializeSettings(store->data())));
  EXPECT_EQ(f.folder.entries("settings"), (std::vector<std::string>{"settings.json", "settings.json.bak"}))
      << "no temp file is left behind";
  const auto doc = nlohmann::json::parse(f.folder.read("settings.json"));
  EXPECT_EQ(doc["ints"]["money"], 2);
  EXPECT_TRUE(doc["floats"].is_object());
  EXPECT_TRUE(doc["strings"].is_object());
}

TEST(SettingsStore, ADamagedFileFallsBackToTheBackupAndIsKeptAside) {
  StoreFixture f;
  f.folder.write("settings.json", "{\"ints\":{\"money\":12");
  f.folder.write("settings.json.bak", goodFile);
  auto store = f.open();
  EXPECT_EQ(store->getInt("money"), 120);
  EXPECT_EQ(store->getString("sv"), "{}");
  const auto aside = f.folder.entries("settings.json.unreadable");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(f.folder.read(aside[0]), "{\"ints\":{\"money\":12");
  EXPECT_TRUE(f.logged("unreadable"));
  EXPECT_TRUE(f.logged("restored"));
  store->flush();
  EXPECT_EQ(f.open()->getInt("money"), 120) << "the restored values are written back";
}

TEST(SettingsStore, BothFilesDamagedStartsEmptyAndKeepsBothAside) {
  StoreFixture f;
  f.folder.write("settings.json", "garbage");
  f.folder.write("settings.json.bak", "[]");
  auto store = f.open();
  EXPECT_TRUE(store->data().ints.empty());
  EXPECT_TRUE(f.logged("empty"));
  store->setInt("money", 3);
  store->flush();
  store->setInt("money", 4);
  store->flush();  // a second flush moves the first file to the backup
  std::vector<std::string> kept;
  for (const auto& name : f.folder.entries("settings.json")) kept.push_back(f.folder.read(name));
  EXPECT_NE(std::find(kept.begin(), kept.end(), "garbage"), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), "[]"), kept.end()) << "the damaged backup is kept too";
}

TEST(SettingsStore, AMissingFileWithAGoodBackupUsesTheBackup) {
  StoreFixture f;
  f.folder.write("settings.json.bak", otherGoodFile);
  EXPECT_EQ(f.open()->getInt("money"), 7);
}

TEST(SettingsStore, DamageTwiceInOneSecondKeepsBothDamagedFiles) {
  StoreFixture f;
  f.folder.write("settings.json", "first");
  f.open();
  f.folder.write("settings.json", "second");
  f.open();
  std::vector<std::string> kept;
  for (const auto& name : f.folder.entries("settings.json.unreadable")) kept.push_back(f.folder.read(name));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST(SettingsStore, AppFlushesOnPauseAndQuit) {
  StoreFixture f;
  GameDefinition game;
  game.firstScene = "Empty";
  game.scenes["Empty"] = [](Scene&) {};
  AppOptions options;
  options.dataDir = f.folder.path;
  App app(game, options, HostServices{nullptr, &f.log, nullptr, nullptr});
  app.start();
  app.settings().setInt("money", 1);
  app.pause();
  EXPECT_EQ(app.settings().flushCount(), 1);
  app.settings().setInt("money", 2);
  app.frame(0.1f, 0.1);
  EXPECT_EQ(app.settings().flushCount(), 1);
  app.resume();
  app.quit();
  EXPECT_EQ(app.settings().flushCount(), 2);
  EXPECT_EQ(f.open()->getInt("money"), 2);
}

TEST(SettingsStore, ACrashLosesUnflushedWritesAndARelaunchKeepsThem) {
  StoreFixture f;
  GameDefinition game;
  game.firstScene = "Empty";
  game.scenes["Empty"] = [](Scene&) {};
  HeadlessOptions options;
  options.app.dataDir = f.folder.path;
  options.frameTime = 0.1f;
  HeadlessHost host(game, options, f.log);
  host.app().settings().setInt("kept", 1);
  host.relaunch();
  EXPECT_EQ(host.app().settings().getInt("kept"), 1);
  host.app().settings().setInt("lost", 2);
  host.runFrames(5);  // half a second: not yet flushed
  host.crash();
  EXPECT_FALSE(host.app().settings().has("lost"));
  host.app().settings().setInt("ticked", 3);
  host.runFrames(11);
  host.crash();
  EXPECT_EQ(host.app().settings().getInt("ticked"), 3) << "the once-a-second flush happened before the crash";
}
