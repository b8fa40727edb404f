// The settings store: typed values, the flush schedule, atomic files with a backup, damaged, unreadable and
// misplaced files, the writer thread, crashes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <limits>
#include <sys/stat.h>

#include "FaultFileSystem.h"
#include "TempFolder.h"
#include "platform/app/App.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

using namespace rc;
using rc::test::FaultFileSystem;
using rc::test::TempFolder;

namespace {

// Checks SettingsStore alone in memory, on a temporary folder, on a fault-injecting file layer,
// and inside an App or a HeadlessHost. Setters change values in memory, flush() or a due tick()
// hands a snapshot to the writer thread, and waitForDisk() has to come before a test looks at what
// was written. The fixtures own the folder or disk and the log, and open() puts a new store on the
// same files, which is how a restart is played. Files that were set aside are looked up by the
// beginning of their name, because the rest of it varies.
struct StoreFixture {
  StoreFixture() { log.quiet = true; }
  TempFolder folder;
  Log log;
  std::unique_ptr<SettingsStore> open() { return std::make_unique<SettingsStore>(folder.path, &log); }
  bool logged(const std::string& part) const { return count(part) > 0; }
  int count(const std::string& part) const {
    int n = 0;
    // Adds one for each matching line, so a line that holds the part twice still counts once. The
    // once-only log checks rely on this.
    for (const auto& l : log.lines()) n += l.find(part) != std::string::npos;
    return n;
  }
};

// A store on the fault-injecting file layer.
struct FaultFixture {
  FaultFixture() { log.quiet = true; }
  // Shared with the stores opened on it, so a test can change the faults while a store is running
  // and a later store finds the files an earlier one left.
  std::shared_ptr<FaultFileSystem> disk = std::make_shared<FaultFileSystem>();
  Log log;
  std::unique_ptr<SettingsStore> open() { return std::make_unique<SettingsStore>(disk->folder(), &log, disk); }
  bool logged(const std::string& part) const {
    for (const auto& l : log.lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// The checks given to readChecked return an empty text for a good value and a reason for a bad
// one. This one accepts everything, so it shows what is really stored.
std::string noCheck(const std::string&) { return {}; }
std::string digitsOnly(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos ? "" : "not digits";
}

// The two good files hold different money, 120 and 7, so the value read tells which file it came
// from.
const char* goodFile = R"({"ints":{"money":120},"floats":{"speed":1.5},"strings":{"sv":"{}"}})";
const char* otherGoodFile = R"({"ints":{"money":7},"floats":{},"strings":{}})";

}  // namespace

TEST(SettingsStore, ValuesAreTypedAndAKeyHoldsOneType) {
  // Made without a folder, so this store works in memory only.
  SettingsStore store;
  store.setString("k", "text");
  // Writing an int drops the string held under the same key, so getString falls back to its
  // default instead of finding the old text.
  store.setInt("k", 5);
  EXPECT_EQ(store.getInt("k"), 5);
  EXPECT_EQ(store.getString("k", "none"), "none");
  store.setFloat("k", 2.5f);
  EXPECT_EQ(store.getInt("k", -1), -1);
  EXPECT_FLOAT_EQ(store.getFloat("k"), 2.5f);
  store.setString("k", "again");
  // After the last setString neither of the other two maps may still hold "k". An entry left there
  // would bring back an old value of another type.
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
  // Quotes and a line break have to be escaped in the JSON file and come back unchanged.
  store->setString("sv", "{\"money\":5}\n\"quoted\"");
  store->flush();
  ASSERT_TRUE(store->waitForDisk());
  auto again = f.open();
  EXPECT_EQ(again->data().ints, store->data().ints);
  EXPECT_EQ(again->data().floats, store->data().floats);
  EXPECT_EQ(again->data().strings, store->data().strings);
  EXPECT_TRUE(f.log.lines().empty());
}

TEST(SettingsStore, ParsingRefusesOnlyTextThatIsNotAnObject) {
  // Empty text, an object cut short, an array and a bare number. The last two are valid JSON, so
  // being parseable is not enough: the top level must be an object.
  for (const char* text : {"", R"({"ints":{"a":1})", "[1,2]", "5"}) {
    std::string why;
    EXPECT_FALSE(parseSettings(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(SettingsStore, ParsingSkipsIllTypedEntriesAndUnknownMembersAndKeepsTheRest) {
  struct Case {
    const char* text;
    const char* reason;
    const char* skippedKey;  // "" for a member that is not an entry
  };
  // Each text also holds a good entry "ok", which must survive.
  const std::vector<Case> cases = {
      {R"({"ints":[],"strings":{"ok":"1"}})", "object", ""},
      {R"({"bools":{"b":true},"ints":{"ok":1}})", "bools", ""},
      {R"({"ints":{"a":"1","ok":1}})", "\"a\"", "a"},
      {R"({"ints":{"a":1.5,"ok":1}})", "\"a\"", "a"},
      {R"({"ints":{"a":2147483648,"ok":1}})", "range", "a"},
      {R"({"ints":{"a":-2147483649,"ok":1}})", "range", "a"},
      {R"({"ints":{"a":18446744073709551615,"ok":1}})", "range", "a"},
      {R"({"floats":{"f":1e39,"ok":1}})", "range", "f"},
      {R"({"floats":{"f":"x","ok":1}})", "\"f\"", "f"},
      {R"({"strings":{"s":5,"ok":"1"}})", "\"s\"", "s"},
  };
  // The int cases lie just past both ends of the range. 18446744073709551615 is 2^64 - 1, which
  // would turn into -1 if it were narrowed before the range check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = parseSettings(c.text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data.ints.count("ok") + read->data.floats.count("ok") + read->data.strings.count("ok"), 1u);
    // One report for each fault: an unknown member such as "bools" is reported as a whole, and its
    // entries are not added to skippedKeys.
    ASSERT_EQ(read->skipped.size(), 1u);
    EXPECT_NE(read->skipped[0].find(c.reason), std::string::npos) << read->skipped[0];
    EXPECT_EQ(read->skippedKeys.size(), *c.skippedKey ? 1u : 0u);
    if (*c.skippedKey) {
      EXPECT_TRUE(read->skippedKeys.count(c.skippedKey));
    }
  }
  // The last values inside the int range and a float close to its lower end must pass without a
  // report, so the limits themselves count as valid.
  const auto edge = parseSettings(R"({"ints":{"a":2147483647,"b":-2147483648},"floats":{"f":-3.4e38}})");
  ASSERT_TRUE(edge);
  EXPECT_TRUE(edge->skipped.empty());
  EXPECT_EQ(edge->data.ints.at("a"), 2147483647);
  EXPECT_EQ(edge->data.ints.at("b"), -2147483648);
  EXPECT_TRUE(parseSettings("{}"));
}

TEST(SettingsStore, SkippedEntriesAreLoggedAndKeptAsideAndTheRestIsUsed) {
  StoreFixture f;
  const std::string text = R"({"ints":{"money":120,"gems":"many"},"colours":{"sky":1},"strings":{"sv":"{}"}})";
  f.folder.write("settings.json", text);
  auto store = f.open();
  EXPECT_EQ(store->getInt("money"), 120);
  EXPECT_EQ(store->getString("sv"), "{}");
  EXPECT_FALSE(store->has("gems"));
  EXPECT_TRUE(f.logged("\"gems\""));
  EXPECT_TRUE(f.logged("colours"));
  // The whole original text is kept, not just the skipped entries, because the next flush writes a
  // file without them.
  const auto kept = f.folder.entries("settings.json.skipped");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(f.folder.read(kept[0]), text);
}

TEST(SettingsStore, AValueThatCannotBeStoredIsRefusedAndTheFileStaysReadable) {
  StoreFixture f;
  auto store = f.open();
  store->setInt("money", 10);
  store->setFloat("volume", 0.5f);
  // JSON has no number for NaN or infinity. A refused write leaves the key as it was: volume keeps
  // 0.5 and zoom never comes into being.
  store->setFloat("volume", std::nanf(""));
  store->setFloat("zoom", std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(store->getFloat("volume"), 0.5f);
  EXPECT_FALSE(store->has("zoom"));
  EXPECT_TRUE(f.logged("volume"));
  store->flush();
  store->waitForDisk();
  auto again = f.open();
  EXPECT_EQ(again->getInt("money"), 10);
  EXPECT_FLOAT_EQ(again->getFloat("volume"), 0.5f);
}

TEST(SettingsStore, FlushesAtMostOnceASecondWhileChangedAndNeverPerWrite) {
  StoreFixture f;
  auto store = f.open();
  // Five seconds without a change write nothing, but they do use up the waiting time, so the first
  // change in the loop can go out at once.
  store->tick(5.0);
  EXPECT_EQ(store->flushCount(), 0) << "nothing to write";
  // The first of the 59 ticks flushes. The other 58 bring the time since then to 58/60 s, so the
  // later changes stay in memory.
  for (int frame = 0; frame < 59; ++frame) {
    store->setInt("money", frame);
    store->tick(1.0 / 60.0);
  }
  EXPECT_EQ(store->flushCount(), 1) << "the first change after a quiet spell goes out at once";
  store->setInt("money", 100);
  store->tick(1.0 / 60.0);
  EXPECT_EQ(store->flushCount(), 1) << "59/60 of a second since the last flush";
  // Two more sixtieths make 61/60 s, which is past the second, and the waiting value goes out.
  store->tick(1.0 / 30.0);
  EXPECT_EQ(store->flushCount(), 2);
  store->waitForDisk();
  EXPECT_EQ(f.open()->getInt("money"), 100);
  store->tick(10.0);
  EXPECT_EQ(store->flushCount(), 2);
  // The explicit flush is the third one. Setting an equal value afterwards does not mark the store
  // as changed, so even ten seconds bring no fourth.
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
  store->waitForDisk();
  // The first flush finds no earlier file, so there is nothing to make a backup from.
  EXPECT_FALSE(f.folder.exists("settings.json.bak"));
  // Kept as raw text, so that the backup is compared byte for byte with the file it came from and
  // not just by its values.
  const std::string first = f.folder.read("settings.json");
  store->setInt("money", 2);
  store->flush();
  store->waitForDisk();
  EXPECT_EQ(f.folder.read("settings.json.bak"), first);
  EXPECT_EQ(parseSettings(f.folder.read("settings.json"))->data, store->data());
  EXPECT_EQ(f.folder.entries("settings"), (std::vector<std::string>{"settings.json", "settings.json.bak"}))
      << "no temp file is left behind";
  // Read with the JSON library instead of parseSettings, which pins the layout of the file:
  // members without entries are still written, as empty objects.
  const auto doc = nlohmann::json::parse(f.folder.read("settings.json"));
  EXPECT_EQ(doc["ints"]["money"], 2);
  EXPECT_TRUE(doc["floats"].is_object());
  EXPECT_TRUE(doc["strings"].is_object());
}

TEST(SettingsStore, ADamagedFileFallsBackToTheBackupAndIsKeptAside) {
  StoreFixture f;
  // Cut off in the middle of a number. The digits left would read as 12, so the store must not
  // rescue single values from a broken text; 120 shows that it took the backup.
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
  store->waitForDisk();
  EXPECT_EQ(f.open()->getInt("money"), 120) << "the restored values are written back";
}

TEST(SettingsStore, BothFilesDamagedStartsEmptyAndKeepsBothAside) {
  StoreFixture f;
  // One text is no JSON at all, the other is JSON but not an object. Both have to count as
  // damaged.
  f.folder.write("settings.json", "garbage");
  f.folder.write("settings.json.bak", "[]");
  auto store = f.open();
  EXPECT_TRUE(store->data().ints.empty());
  EXPECT_TRUE(f.logged("empty"));
  store->setInt("money", 3);
  store->flush();
  store->waitForDisk();
  store->setInt("money", 4);
  store->flush();  // a second flush moves the first file to the backup
  store->waitForDisk();
  std::vector<std::string> kept;
  // Collects the contents of every file whose name begins this way, so the check does not depend
  // on what the kept copies are called.
  for (const auto& name : f.folder.entries("settings.json")) kept.push_back(f.folder.read(name));
  EXPECT_NE(std::find(kept.begin(), kept.end(), "garbage"), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), "[]"), kept.end()) << "the damaged backup is kept too";
}

TEST(SettingsStore, AFileOverTheBoundIsKeptAsideUnreadAndTheBackupIsUsed) {
  StoreFixture f;
  // Well-formed, so only its size refuses it.
  const std::string huge = R"({"ints":{"money":1},"strings":{"junk":")" + std::string(9u << 20, 'x') + "\"}}";
  // The junk alone is 9 x 1048576 = 9437184 bytes, over the bound of 8388608. Its money of 1 would
  // show if the file were read after all.
  f.folder.write("settings.json", huge);
  f.folder.write("settings.json.bak", goodFile);
  auto store = f.open();
  EXPECT_EQ(store->getInt("money"), 120);
  EXPECT_FALSE(store->has("junk"));
  const auto aside = f.folder.entries("settings.json.unreadable");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(f.folder.file(aside[0])), huge.size());
  EXPECT_TRUE(f.logged("cannot be read (larger than 8388608 bytes)"));
}

TEST(SettingsStore, AMissingFileWithAGoodBackupUsesTheBackup) {
  StoreFixture f;
  f.folder.write("settings.json.bak", otherGoodFile);
  EXPECT_EQ(f.open()->getInt("money"), 7);
}

TEST(SettingsStore, DamageTwiceInOneSecondKeepsBothDamagedFiles) {
  StoreFixture f;
  f.folder.write("settings.json", "first");
  // The store is destroyed at the end of the statement, so the next open() is a new start that
  // finds the second damaged file.
  f.open();
  f.folder.write("settings.json", "second");
  f.open();
  std::vector<std::string> kept;
  for (const auto& name : f.folder.entries("settings.json.unreadable")) kept.push_back(f.folder.read(name));
  // Sorted by content, because the names of the kept files do not promise an order.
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
  // Pause flushes whatever the schedule says: no frame has run yet and the count is already 1.
  app.pause();
  EXPECT_EQ(app.settings().flushCount(), 1);
  // Written while the app is paused. It is still waiting at quit, whose flush is the second one.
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
  // Relaunch flushes on its way out, though no frame has run since the write. It also puts a new
  // app in place, so host.app() is asked again each time instead of being kept.
  host.relaunch();
  EXPECT_EQ(host.app().settings().getInt("kept"), 1);
  host.app().settings().setInt("lost", 2);
  host.runFrames(5);  // half a second: not yet flushed
  host.crash();
  EXPECT_FALSE(host.app().settings().has("lost"));
  host.app().settings().setInt("ticked", 3);
  // Eleven frames of 0.1 s are 1.1 s, just past the one-second schedule, while the five above
  // stayed below it.
  host.runFrames(11);
  host.crash();
  EXPECT_EQ(host.app().settings().getInt("ticked"), 3) << "the once-a-second flush happened before the crash";
}

TEST(SettingsStore, SomethingOtherThanAFileInPlaceOfTheSettingsStopsStartUpAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a symbolic link", [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFixture f;
    // The kind has to be found out before reading: opening a FIFO for reading normally waits for a
    // writer, and the link to /dev/null would read as an empty file.
    c.make(f.folder.file("settings.json"));
    // A usable backup lies ready, so the test shows that the store stops instead of going on from
    // it and putting a file where the user's folder or link is.
    f.folder.write("settings.json.bak", goodFile);
    try {
      f.open();
      ADD_FAILURE() << "the store opened";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(f.folder.file("settings.json") + " is " + c.what), std::string::npos)
          << e.what();
    }
    // Neither name was moved aside and no temp file was added, so the user finds things as they
    // were.
    EXPECT_EQ(f.folder.entries("settings"), (std::vector<std::string>{"settings.json", "settings.json.bak"}));
    EXPECT_EQ(f.folder.read("settings.json.bak"), goodFile);
  }
}

TEST(SettingsStore, AFileThatCannotBeReadIsNeverTakenForAMissingOne) {
  {
    SCOPED_TRACE("a good backup: the game goes on from it, the unreadable file is kept");
    FaultFixture f;
    f.disk->put("settings.json", otherGoodFile);
    f.disk->put("settings.json.bak", goodFile);
    // The file exists and is well-formed, and only reading it fails. Taken for missing, it would
    // be lost to the next flush.
    f.disk->refuseRead("settings.json");
    auto store = f.open();
    EXPECT_EQ(store->getInt("money"), 120);
    EXPECT_TRUE(f.logged("cannot be read (Permission denied)"));
    store->flush();
    ASSERT_TRUE(store->waitForDisk());
    const auto kept = f.disk->entries("settings.json.unreadable");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(f.disk->text(*kept.begin()), otherGoodFile);
    EXPECT_EQ(f.disk->text("settings.json.bak"), goodFile) << "the backup is not replaced by what it restored";
  }
  {
    SCOPED_TRACE("no backup: an empty start, the unreadable file is kept");
    FaultFixture f;
    f.disk->put("settings.json", otherGoodFile);
    f.disk->refuseRead("settings.json");
    auto store = f.open();
    EXPECT_TRUE(store->data().ints.empty());
    store->setInt("money", 1);
    store->flush();
    ASSERT_TRUE(store->waitForDisk());
    const auto kept = f.disk->entries("settings.json.unreadable");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(f.disk->text(*kept.begin()), otherGoodFile);
  }
  {
    SCOPED_TRACE("it cannot be moved aside either: start-up stops and names the file and the reason");
    FaultFixture f;
    f.disk->put("settings.json", otherGoodFile);
    f.disk->refuseRead("settings.json");
    // With the rename refused as well, going on would mean writing over a file nobody could read,
    // so opening has to throw and leave it in place.
    f.disk->refuseRename("settings.json");
    EXPECT_THROW(
        {
          try {
            f.open();
          } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(f.disk->file("settings.json")), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("Permission denied"), std::string::npos);
            // Passes the exception on after its text has been checked. Without this EXPECT_THROW
            // would see none and fail.
            throw;
          }
        },
        std::runtime_error);
    EXPECT_EQ(f.disk->text("settings.json"), otherGoodFile);
  }
}

TEST(SettingsStore, ADamagedKeyIsKeptAsideAndTakenFromTheBackup) {
  struct Case {
    const char* name;
    const char* main;
    const char* backup;
    // Empty when the key counts as absent, either because no good text was found or because it had
    // been removed.
    std::optional<std::string> read;
    const char* keptAside;
  };
  const std::vector<Case> cases = {
      {"good", R"({"strings":{"sv":"12"}})", R"({"strings":{"sv":"9"}})", "12", nullptr},
      {"damaged, good backup", R"({"strings":{"sv":"x1"}})", R"({"strings":{"sv":"9"}})", "9", "x1"},
      {"stored as a number, good backup", R"({"ints":{"sv":5}})", R"({"strings":{"sv":"9"}})", "9", "5"},
      {"skipped on reading, good backup", R"({"strings":{"sv":5}})", R"({"strings":{"sv":"9"}})", "9", nullptr},
      {"damaged, damaged backup", R"({"strings":{"sv":"x1"}})", R"({"strings":{"sv":"x2"}})", std::nullopt, "x1"},
      {"damaged, no backup", R"({"strings":{"sv":"x1"}})", nullptr, std::nullopt, "x1"},
      {"removed since the backup", R"({"strings":{}})", R"({"strings":{"sv":"9"}})", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultFixture f;
    f.disk->put("settings.json", c.main);
    if (c.backup) f.disk->put("settings.json.bak", c.backup);
    auto store = f.open();
    // For "damaged, good backup" x1 fails the check, 9 from the backup passes and is returned, and
    // x1 is set aside. For "removed since the backup" the main file is healthy and lacks the key,
    // so the backup is not asked; otherwise a removed value would come back.
    EXPECT_EQ(store->readChecked("sv", digitsOnly), c.read);
    EXPECT_EQ(store->readChecked("sv", digitsOnly), c.read) << "a second read finds the same";
    // Gives each case something to write, including those where reading changed nothing.
    store->setInt("other", 1);
    store->flush();
    ASSERT_TRUE(store->waitForDisk());
    // The writer puts the kept text on disk ahead of the settings that no longer hold it.
    const auto kept = f.disk->entries("sv.unreadable");
    ASSERT_EQ(kept.size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
      // Kept as text whatever its type was: the number 5 stored under "sv" is set aside as "5".
      EXPECT_EQ(f.disk->text(*kept.begin()), c.keptAside);
    }
    // In this table 9 occurs only in backups, so reading it means the backup supplied the value.
    // The flush must then leave that backup alone, because the main file it would be replaced by
    // held the damage.
    if (c.read == "9") {
      EXPECT_EQ(f.disk->text("settings.json.bak"), c.backup) << "the backup that held the good text stays";
    }
    // Read without a check in a new store: damaged text still in the file would come back here and
    // fail the comparison, where digitsOnly would hide it.
    EXPECT_EQ(SettingsStore(f.disk->folder(), &f.log, f.disk).readChecked("sv", noCheck), c.read);
  }
}

TEST(SettingsStore, WithoutAFolderAKeptTextStaysInTheStore) {
  SettingsStore store;
  store.setString("sv", "x");
  EXPECT_EQ(store.readChecked("sv", digitsOnly), std::nullopt);
  EXPECT_FALSE(store.has("sv"));
  ASSERT_EQ(store.data().strings.size(), 1u);
  // With no file to put it in, the refused text moves to a new key. The old key is free again and
  // nothing is lost.
  EXPECT_EQ(store.data().strings.begin()->first.rfind("sv.unreadable-", 0), 0u);
  EXPECT_EQ(store.data().strings.begin()->second, "x");
}

TEST(SettingsStore, AFailedBackupStepNeverBlocksSavingAndIsLoggedOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"settings.json.bak", "could not keep the backup"},
      {"settings.json.bak.tmp", "could not keep the backup"},
      {"settings.json.tmp", "is not a file; writing through"},
  };
  for (const auto& [blocked, logLine] : cases) {
    SCOPED_TRACE(blocked);
    StoreFixture f;
    // A folder now holds a name the writer needs for its backup, the backup's temp file or the
    // settings' temp file, so that step fails on every save.
    std::filesystem::create_directory(f.folder.file(blocked));
    auto store = f.open();
    for (int n = 1; n <= 4; ++n) {
      store->setInt("money", n);
      // A full second for each value, so every round is due for a flush and meets the blocked step
      // again. Four rounds show that the log line is not repeated.
      store->tick(1.0);
      ASSERT_TRUE(store->waitForDisk());
      EXPECT_EQ(parseSettings(f.folder.read("settings.json"))->data.ints.at("money"), n);
    }
    EXPECT_EQ(f.count(logLine), 1);
    EXPECT_EQ(f.count("stay in memory"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(f.folder.file(blocked))) << "nothing of the user's is removed";
  }
}

TEST(SettingsStore, WritesRunOffTheFrameAndPauseAndQuitWaitForThem) {
  FaultFixture f;
  GameDefinition game;
  game.firstScene = "Empty";
  game.scenes["Empty"] = [](Scene&) {};
  AppOptions options;
  options.dataDir = f.disk->folder();
  options.files = f.disk;
  // The longest that pause and quit may wait for the writer. The last part of the test uses it up
  // in full.
  options.diskWaitSeconds = 1.0;
  App app(game, options, HostServices{nullptr, &f.log, nullptr, nullptr});
  app.start();
  // Opens a store on a copy of the disk as a power cut at this moment would leave it, with
  // unsynced writes dropped. The result is what has become durable, and -1 means no value has.
  auto durableMoney = [&] {
    auto left = f.disk->afterCut(FaultFileSystem::Cut::DropUnsynced);
    return SettingsStore(left->folder(), nullptr, left).getInt("money", -1);
  };

  // A frame hands the snapshot over and returns while the disk is stuck; a watchdog frees the disk if it did not.
  f.disk->holdSyncs(true);
  std::atomic<bool> freed{false};
  std::atomic<bool> frameDone{false};
  std::thread watchdog([&] {
    // Up to 300 naps of 10 ms, so a frame that waits for the disk is let go after about 3 s and
    // the test fails instead of hanging.
    for (int i = 0; i < 300 && !frameDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Noted before the syncs are let go, and read by the test only after join().
    freed = !frameDone;
    f.disk->holdSyncs(false);
  });
  app.settings().setInt("money", 1);
  app.frame(0.1f, 1.0);
  EXPECT_EQ(app.settings().flushCount(), 1);
  // flushCount counts snapshots handed over, not finished writes: it is already 1 while a power
  // cut would still find nothing.
  EXPECT_EQ(durableMoney(), -1);
  frameDone = true;
  watchdog.join();
  EXPECT_FALSE(freed) << "the frame waited for the disk";
  // The watchdog lets the syncs go on its way out even when the frame was quick, so they have to
  // be held again.
  f.disk->holdSyncs(true);

  // Pause returns once the state is durable (here: once the disk comes back).
  std::thread slowDisk([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    f.disk->holdSyncs(false);
  });
  app.settings().setInt("money", 2);
  // Blocks until slowDisk lets the syncs go after 20 ms, well within the bound of one second.
  // Returning earlier would leave the durable value at 1.
  app.pause();
  slowDisk.join();
  EXPECT_EQ(durableMoney(), 2);
  app.resume();

  // Quit on a disk that does not come back gives up after its bound with a log line.
  f.disk->holdSyncs(true);
  app.settings().setInt("money", 3);
  app.quit();
  EXPECT_TRUE(f.logged("has not finished the last write"));
  // Lets the stuck write finish before app and its store are torn down at the end of the test.
  f.disk->holdSyncs(false);
}
