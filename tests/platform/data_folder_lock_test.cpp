// One run per data folder: the lock is refused while another holds it and free again once it is let go; the
// progress code's text survives its base64url form; a failed write leaves a short reason until one succeeds.
#include <gtest/gtest.h>

#include <random>

#include "RefusingDisk.h"
#include "TempFolder.h"
#include "platform/services/Base64Url.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/SettingsStore.h"

namespace rc::test {
namespace {

using Result = DataFolderLock::Result;

TEST(DataFolderLock, ASecondTakerIsRefusedUntilTheFirstLetsGo) {
  TempFolder folder;
  Result result = Result::Unlocked;
  std::string why;
  auto first = DataFolderLock::take(folder.path, result, why);
  ASSERT_EQ(result, Result::Taken) << why;
  // Another descriptor is another holder, as another process would be.
  EXPECT_EQ(DataFolderLock::take(folder.path, result, why), nullptr);
  EXPECT_EQ(result, Result::Busy);
  first.reset();
  EXPECT_NE(DataFolderLock::take(folder.path, result, why), nullptr);
  EXPECT_EQ(result, Result::Taken);

  EXPECT_EQ(DataFolderLock::take(folder.file("missing"), result, why), nullptr);
  EXPECT_EQ(result, Result::Unlocked) << "a folder without a lock file plays unlocked";
  EXPECT_NE(why.find("cannot open"), std::string::npos);
}

TEST(Base64Url, EveryTextComesBackAndOnlyTheOneFormIsRead) {
  std::mt19937 random(7);
  for (int size = 0; size < 40; ++size) {
    std::string bytes(static_cast<size_t>(size), '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const std::string text = base64UrlEncode(bytes);
    EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(base64UrlDecode(text), bytes);
  }
  EXPECT_EQ(base64UrlEncode("ride"), "cmlkZQ");
  for (const char* bad : {"cmlkZQ==", "cml+ZQ", "cml/ZQ", "c", "cmlkZR", "cml kZQ"}) EXPECT_FALSE(base64UrlDecode(bad)) << bad;
}

TEST(SaveProblem, AFailedWriteLeavesAShortReasonUntilAWriteSucceeds) {
  TempFolder folder;
  auto disk = std::make_shared<RefusingDisk>();
  SettingsStore store(folder.path, nullptr, disk);
  const struct {
    const char* error;
    const char* shown;
  } cases[] = {{"No space left on device", "disk full"},
               {"Disk quota exceeded", "disk full"},
               {"Read-only file system", "folder read-only"},
               {"Permission denied", "folder read-only"},
               {"Input/output error", "the disk refused the write"}};
  int n = 0;
  for (const auto& c : cases) {
    disk->refuse(c.error);
    store.setInt("n", ++n);
    store.flush();
    EXPECT_FALSE(store.waitForDisk());
    store.tick(0.0);
    EXPECT_EQ(store.saveProblem(), c.shown) << c.error;
  }
  disk->refuse("");
  store.tick(1.0);  // the failed state goes out again with the next scheduled flush
  EXPECT_TRUE(store.waitForDisk());
  store.tick(0.0);
  EXPECT_EQ(store.saveProblem(), "");
  EXPECT_NE(folder.read("settings.json").find("\"n\": 5"), std::string::npos);
}

}  // namespace
}  // namespace rc::test
