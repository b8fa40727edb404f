// Kills the real binary with SIGKILL at random moments of play, again and again on one data folder: after every
// kill the store opens, nothing had to be kept aside, the record is never a new game again once play has been
// stored, and the money never goes down. RIDECITY_KILLS sets the number of kills (default 200).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "game/Save.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

int killCount() {
  const char* text = std::getenv("RIDECITY_KILLS");
  const int wanted = text ? std::atoi(text) : 0;
  return wanted > 0 ? wanted : 200;
}

// Play that only ever earns: money grants, frames (payouts and the once-a-second flush) and pauses (durable flushes).
std::string earningScript() {
  std::string script = "set sv.tutorial false\n";
  for (int i = 0; i < 20000; ++i) {
    script += "call GenerateMoey\nframes 3\n";
    if (i % 40 == 39) script += "pause\nresume\n";
  }
  return script + "quit\n";
}

// Starts the game on the folder and returns its process id; its output goes nowhere.
pid_t startGame(const fs::path& data, const fs::path& script) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    const std::string dataArg = data.string(), scriptArg = script.string();
    ::execl(RIDECITY_BINARY, RIDECITY_BINARY, "--headless", "--scene", "Main", "--clock", "2024-05-01T12:00:00", "--data-dir",
            dataArg.c_str(), "--script", scriptArg.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Runs the game until it ends by itself; returns its exit status.
int runToEnd(const fs::path& data, const fs::path& script) {
  int status = 0;
  ::waitpid(startGame(data, script), &status, 0);
  return status;
}

struct Found {
  bool opened = false;
  std::optional<Save> record;
  std::vector<std::string> keptAside;
};

// What the next start of the game finds in the folder.
Found inspect(const fs::path& data) {
  Found found;
  rc::Log log;
  log.quiet = true;
  try {
    rc::SettingsStore store(data.string(), &log);
    found.opened = true;
    if (auto text = store.readChecked("sv", [](const std::string& t) {
          std::string why;
          return saveFromText(t, &why) ? std::string() : why;
        }))
      found.record = saveFromText(*text);
  } catch (const std::exception&) {
  }
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().find("unreadable") != std::string::npos ||
        entry.path().filename().string().find("skipped") != std::string::npos)
      found.keptAside.push_back(entry.path().filename().string());
  return found;
}

}  // namespace

TEST(KillTest, RandomKillsNeverLoseTheStoreOrSendTheMoneyBack) {
  std::string pattern = (fs::temp_directory_path() / "ridecity-kill-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path data = folder / "data";
  fs::create_directories(data);
  std::ofstream(folder / "quit.txt") << "quit\n";
  std::ofstream(folder / "play.txt") << earningScript();

  // Kills land anywhere from the start-up to well into play: up to three start-ups' time after the launch.
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(runToEnd(folder / "empty-data", folder / "quit.txt"), 0);
  const auto startUp = std::chrono::steady_clock::now() - before;
  const int longestMicros = std::max<int>(20000, 3 * std::chrono::duration_cast<std::chrono::microseconds>(startUp).count());

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delay(0, longestMicros);
  int lastMoney = -1;
  bool progressStored = false;
  const int kills = killCount();
  for (int k = 0; k < kills; ++k) {
    const int micros = delay(random);
    const pid_t pid = startGame(data, folder / "play.txt");
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    SCOPED_TRACE(testing::Message() << "kill " << k + 1 << " after " << micros << " us");
    const Found found = inspect(data);
    ASSERT_TRUE(found.opened);
    ASSERT_TRUE(found.keptAside.empty()) << found.keptAside.front();
    if (progressStored) {
      ASSERT_TRUE(found.record && !found.record->tutorial) << "a new game after stored play";
    }
    if (!found.record) continue;
    ASSERT_GE(found.record->money, lastMoney);
    lastMoney = found.record->money;
    progressStored = progressStored || !found.record->tutorial;
  }
  EXPECT_TRUE(progressStored) << "no kill came late enough to find stored play";
  std::error_code ec;
  fs::remove_all(folder, ec);
}
