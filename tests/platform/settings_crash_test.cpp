// Power cuts at every step of a run of flushes: the next start always finds the last or the one before the last
// flushed state, never an older one and never an empty store.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "FaultFileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

using namespace rc;
using rc::test::FaultFileSystem;

namespace {

constexpr int flushesInARun = 3;

std::string recordFor(int n) { return fmt::format("{{\"money\":{}}}", n); }

// Sets state n: an int and a string that must always travel together.
void setState(SettingsStore& store, int n) {
  store.setInt("money", n);
  store.setString("sv", recordFor(n));
}

// A disk that already holds state 0 from a finished flush, and one flush later state 1 with its backup.
std::shared_ptr<FaultFileSystem> preparedDisk() {
  auto disk = std::make_shared<FaultFileSystem>();
  SettingsStore store(disk->folder(), nullptr, disk);
  setState(store, 0);
  store.flush();
  store.waitForDisk();
  return disk;
}

// Flushes states 1..flushesInARun; returns the state whose flush met the cut (flushesInARun + 1 when none did).
int runFlushes(const std::shared_ptr<FaultFileSystem>& disk, Log& log) {
  SettingsStore store(disk->folder(), &log, disk);
  for (int n = 1; n <= flushesInARun; ++n) {
    setState(store, n);
    store.flush();
    store.waitForDisk();
    if (disk->wasCut()) return n;
  }
  return flushesInARun + 1;
}

}  // namespace

TEST(SettingsCrash, EveryCutOfARunOfFlushesLeavesTheLastOrThePreviousState) {
  Log log;
  log.quiet = true;
  // How many steps a whole run takes, to cut after each one of them.
  int steps = 0;
  {
    auto disk = preparedDisk();
    disk->cutAfter(-1);
    runFlushes(disk, log);
    steps = disk->steps();
  }
  ASSERT_GE(steps, flushesInARun * 5) << "each flush writes, syncs, links and renames";

  for (auto mode : {FaultFileSystem::Cut::DropUnsynced, FaultFileSystem::Cut::KeepNames}) {
    for (int cut = 0; cut <= steps; ++cut) {
      SCOPED_TRACE(fmt::format("cut after step {} ({})", cut,
                               mode == FaultFileSystem::Cut::KeepNames ? "names kept" : "unsynced dropped"));
      auto disk = preparedDisk();
      disk->cutAfter(cut);
      const int during = std::min(runFlushes(disk, log), flushesInARun);
      const bool finished = !disk->wasCut();

      auto left = disk->afterCut(mode);
      std::unique_ptr<SettingsStore> store;
      ASSERT_NO_THROW(store = std::make_unique<SettingsStore>(left->folder(), &log, left));
      const int money = store->getInt("money", -1);
      if (finished)
        EXPECT_EQ(money, flushesInARun);
      else
        EXPECT_TRUE(money == during || money == during - 1) << "found state " << money << " while flushing " << during;
      EXPECT_EQ(store->readChecked("sv", [](const std::string&) { return std::string(); }), recordFor(money))
          << "the record and the number come from one snapshot";

      // The game goes on from there: its next flush lands.
      setState(*store, 10);
      store->flush();
      EXPECT_TRUE(store->waitForDisk());
      store.reset();
      EXPECT_EQ(SettingsStore(left->folder(), &log, left).getInt("money"), 10);
    }
  }
}
