// Hostile things in and around the data folder: a link or a FIFO at every name the game writes, a folder that
// cannot be looked into, a folder deleted while the game runs, a reset's copy and a disk under load.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>

#include "FaultFileSystem.h"
#include "TempFolder.h"
#include "platform/services/AdvertisingId.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

using namespace rc;
using rc::test::FaultFileSystem;
using rc::test::TempFolder;

namespace {

// The first two tests put real links and FIFOs into a temporary folder and let the log, the
// settings store and the advertising id work there. The others give the store a FaultFileSystem,
// which can refuse, hold back, lose or cut off what is written. Settings go out in steps: a set
// changes the store, flush hands the state to the writer, and waitForDisk waits for it and tells
// whether it succeeded. The time is fixed so that the name of a reset's copy is known beforehand.
constexpr int64_t now = 1700000000;

// Runs work with a bound: a hang ends the whole test program with a clear failure instead of stalling CI.
void withinSeconds(double seconds, const std::function<void()>& work) {
  // The work runs on a thread of its own so that this one can give up waiting. When it ends in
  // time, get also passes on any exception it threw.
  auto done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready) return done.get();
  ADD_FAILURE() << "still running after " << seconds << " s: it hangs";
  // The future's destructor would wait for the stuck thread, so the process ends here without
  // running destructors. _Exit does not flush the streams, hence the flush first, or the failure
  // message could be lost.
  std::fflush(nullptr);
  std::_Exit(1);
}

// A session that touches every file the game writes: the log, the settings with their temp file and backup, a
// kept copy (the reset's), the advertising id with its temp file.
void playSession(const std::string& folder) {
  GameTimeClock clock{now};
  Log log((std::filesystem::path(folder) / "ridecity.log").string());
  log.quiet = true;
  log.line("session starts");
  // The second round opens the store on the files the first one left. The money goes 10, 20, 11,
  // 21, so a complete session ends with 21.
  for (int round = 0; round < 2; ++round) {
    SettingsStore store(folder, &log, nullptr, &clock);
    std::string why;
    FileAdvertisingId(folder, &store, &log).read(why);
    store.setInt("money", 10 + round);
    if (round == 1) store.keepCopy("sv.before-reset", "old progress", "the progress before the reset");
    store.flush();
    // Waiting between the two flushes gives each its own write, so the second has an earlier
    // settings file to replace.
    store.waitForDisk();
    store.setInt("money", 20 + round);
    store.flush();
    store.waitForDisk();
  }
}

}  // namespace

TEST(DataFolder, ALinkOrAFifoAtAnyNameTheGameWritesNeitherHangsItNorLeadsOutOfTheFolder) {
  // Seven names with three things each make 21 sessions, each in fresh folders, so one planted
  // thing cannot hide the effect of another.
  const std::vector<std::string> names = {"ridecity.log",          "settings.json.tmp", "settings.json.bak",
                                          "settings.json.bak.tmp", "advertising-id",    "advertising-id.tmp",
                                          "sv.before-reset-" + std::to_string(now) + ".txt"};
  enum class Thing { LinkToAFile, DanglingLink, Fifo };
  for (const std::string& name : names)
    for (Thing thing : {Thing::LinkToAFile, Thing::DanglingLink, Thing::Fifo}) {
      SCOPED_TRACE(name + (thing == Thing::LinkToAFile ? ": a link to a file outside" : thing == Thing::DanglingLink ? ": a link to nowhere outside" : ": a FIFO"));
      TempFolder outside;
      TempFolder data;
      outside.write("precious.txt", "precious");
      const std::string at = data.file(name);
      if (thing == Thing::LinkToAFile) std::filesystem::create_symlink(outside.file("precious.txt"), at);
      // Nothing exists at the target; a write that followed the link would create made.txt
      // outside, which is checked below.
      if (thing == Thing::DanglingLink) std::filesystem::create_symlink(outside.file("made.txt"), at);
      if (thing == Thing::Fifo) ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
      // Opening a FIFO can block until its other end is opened, and nobody does that here, so a
      // careless open would hang and meet the bound.
      withinSeconds(20.0, [&] { playSession(data.path); });
      EXPECT_EQ(outside.read("precious.txt"), "precious");
      EXPECT_FALSE(outside.exists("made.txt"));
      EXPECT_FALSE(std::filesystem::is_symlink(data.file("settings.json")));
      const auto read = parseSettings(data.read("settings.json"));
      ASSERT_TRUE(read);
      EXPECT_EQ(read->data.ints.at("money"), 21);
      // The reset's copy is on disk under one name or another.
      bool kept = false;
      // When the planted thing sits at the copy's own name, the copy has to go elsewhere, so any
      // entry with the prefix counts. The file type is tested before reading, because reading a
      // FIFO would block the test itself.
      for (const std::string& entry : data.entries("sv.before-reset"))
        kept |= std::filesystem::is_regular_file(data.file(entry)) && data.read(entry) == "old progress";
      EXPECT_TRUE(kept);
    }
}

TEST(DataFolder, ALogAtAFifoOrALinkLeavesTheLogOnStandardErrorAndTheGameGoesOn) {
  TempFolder data, outside;
  ASSERT_EQ(::mkfifo(data.file("ridecity.log").c_str(), 0644), 0);
  outside.write("other.log", "theirs");
  std::filesystem::create_symlink(outside.file("other.log"), data.file("linked.log"));
  withinSeconds(5.0, [&] {
    for (const char* name : {"ridecity.log", "linked.log"}) {
      Log log(data.file(name));
      log.quiet = true;
      log.line("a line");
      // The log gives up its file but still keeps its lines in memory.
      EXPECT_FALSE(log.writesFile()) << name;
      EXPECT_EQ(log.lines().back(), "a line");
    }
  });
  EXPECT_EQ(outside.read("other.log"), "theirs");
}

TEST(DataFolder, AFolderThatCannotBeLookedIntoStopsStartUpAtOnceWithItsReason) {
  auto disk = std::make_shared<FaultFileSystem>();
  disk->put("settings.json", R"({"ints":{"money":1}})");
  disk->refuseLooks();
  Log log;
  log.quiet = true;
  withinSeconds(5.0, [&] {
    // Opening the store must throw. An exception of another type is not caught here and fails the
    // test by way of withinSeconds.
    try {
      SettingsStore store(disk->folder(), &log, disk);
      ADD_FAILURE() << "the store opened";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("the data folder " + disk->folder() + " cannot be looked into (Permission denied)"),
                std::string::npos)
          << message;
      // The message must blame the folder, not the settings file inside it, which is intact.
      EXPECT_EQ(message.find("settings.json"), std::string::npos) << message;
    }
  });
}

TEST(DataFolder, AFolderDeletedWhileTheGameRunsIsMadeAgainWithTheSettings) {
  auto disk = std::make_shared<FaultFileSystem>();
  Log log;
  log.quiet = true;
  SettingsStore store(disk->folder(), &log, disk);
  store.setInt("money", 1);
  store.flush();
  ASSERT_TRUE(store.waitForDisk());
  // The folder goes after a good save, so the next flush has to make it again before it can write.
  disk->dropFolder();
  store.setInt("money", 2);
  store.flush();
  ASSERT_TRUE(store.waitForDisk());
  EXPECT_TRUE(disk->hasFolder());
  EXPECT_EQ(parseSettings(disk->text("settings.json"))->data.ints.at("money"), 2);
  bool said = false;
  for (const auto& line : log.lines()) said |= line.find("was gone; made it again") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST(DataFolder, TheResetsCopyIsOnDiskBeforeTheRecordThatReplacesIt) {
  // The copy and the new record go out in one flush; power cut after every step of the writer.
  for (int cut = 0;; ++cut) {
    SCOPED_TRACE("cut after step " + std::to_string(cut));
    auto disk = std::make_shared<FaultFileSystem>();
    disk->put("settings.json", R"({"strings":{"sv":"old"}})");
    Log log;
    log.quiet = true;
    GameTimeClock clock{now};
    {
      SettingsStore store(disk->folder(), &log, disk, &clock);
      // Set once the store is open, so that opening it is not what gets cut.
      disk->cutAfter(cut);
      store.keepCopy("sv.before-reset", "old", "the progress before the reset");
      store.setString("sv", "new");
      store.flush();
      store.waitForDisk();
    }
    // The harshest outcome: whatever was not synced is gone. The settings must still be readable
    // then, with either the old record or the new.
    const auto after = disk->afterCut(FaultFileSystem::Cut::DropUnsynced);
    const auto read = parseSettings(after->text("settings.json"));
    ASSERT_TRUE(read);
    // With the old record still in place nothing is lost and the copy may be missing. Once the new
    // one is there, the copy must be too.
    if (read->data.strings.at("sv") == "new") {
      const auto kept = after->entries("sv.before-reset");
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(after->text(*kept.begin()), "old");
    }
    if (!disk->wasCut()) break;
  }
}

TEST(DataFolder, TheResetsCopyWaitsForNoDiskOnTheFrame) {
  auto disk = std::make_shared<FaultFileSystem>();
  Log log;
  log.quiet = true;
  SettingsStore store(disk->folder(), &log, disk);
  disk->holdSyncs(true);
  // Were the copy written here, the held syncs would stop this thread.
  withinSeconds(5.0, [&] {
    store.keepCopy("sv.before-reset", "old", "the progress before the reset");
    store.setString("sv", "new");
    store.flush();
  });
  // Released before waiting, since the writer cannot finish while its syncs are held.
  disk->holdSyncs(false);
  ASSERT_TRUE(store.waitForDisk());
  ASSERT_EQ(disk->entries("sv.before-reset").size(), 1u);
  EXPECT_EQ(disk->text(*disk->entries("sv.before-reset").begin()), "old");
}

TEST(DataFolder, AResetsCopyThatCannotBeWrittenStaysInTheStoreBeforeTheNewRecordIsSaved) {
  auto disk = std::make_shared<FaultFileSystem>();
  disk->put("settings.json", R"({"strings":{"sv":"old"}})");
  Log log;
  log.quiet = true;
  GameTimeClock clock{now};
  SettingsStore store(disk->folder(), &log, disk, &clock);
  // The path is returned before the file is written, which leaves time to block that name below.
  const std::string keptAt = store.keepCopy("sv.before-reset", "old", "the progress before the reset");
  // Something takes the copy's name before the writer gets to it.
  disk->putFolder(std::filesystem::path(keptAt).filename().string());
  store.setString("sv", "new");
  store.flush();
  // The copy fails, and the settings are held back with it; writing them now would destroy the
  // last trace of the old record.
  EXPECT_FALSE(store.waitForDisk());
  EXPECT_EQ(parseSettings(disk->text("settings.json"))->data.strings.at("sv"), "old")
      << "the new record waits while the old one is nowhere else";
  // The next scheduled flush tries again. The old record now travels inside the settings file
  // under the copy's name without its ending, so one write saves both.
  store.tick(1.0);
  ASSERT_TRUE(store.waitForDisk());
  const auto saved = parseSettings(disk->text("settings.json"))->data.strings;
  EXPECT_EQ(saved.at("sv"), "new");
  EXPECT_EQ(saved.at("sv.before-reset-" + std::to_string(now)), "old");
}
