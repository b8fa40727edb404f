// One game per data folder, with the real binary: while one run plays, a second start on its folder (headless or
// windowed) says so, exits non-zero and writes nothing; the first run's progress stays whole; and a first run
// killed outright leaves no lock behind.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "GameBinary.h"

namespace fs = std::filesystem;

namespace ridecity::test {
namespace {

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file of the folder with its text.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = readAll(entry.path());
  return files;
}

// A run that stores some money at once (the pause writes it to disk) and then plays on until killed.
pid_t startPlaying(const fs::path& data, const fs::path& script) {
  std::ofstream(script) << "set sv.tutorial false\nset sv.money 4242\npause\nresume\nframes 100000000\n";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    const std::string dataArg = data.string(), scriptArg = script.string();
    ::execl(RIDECITY_BINARY, RIDECITY_BINARY, "--headless", "--scene", "Main", "--data-dir", dataArg.c_str(), "--script",
            scriptArg.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

bool waitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(DataFolderLock, ASecondStartIsRefusedAndAKilledRunLeavesNoLock) {
  std::string pattern = (fs::temp_directory_path() / "ridecity-lock-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern, data = root / "data";
  const pid_t first = startPlaying(data, root / "play.txt");
  ASSERT_TRUE(waitFor([&] { return readAll(data / "settings.json").find("4242") != std::string::npos; }));
  const auto before = contents(data);

  const Outcome headless = runGameBinary("--headless --scene Main --seconds 1 --data-dir '" + data.string() + "'");
  EXPECT_EQ(headless.exitCode, 1);
  EXPECT_NE(headless.output.find("Ridecity is already running with this data folder"), std::string::npos)
      << headless.output;

  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const fs::path shot = root / "busy.png";
  const Outcome window = runGameBinary("--scene Main --seconds 0.3 --data-dir '" + data.string() + "' --screenshot '" +
                                       shot.string() + "'");
  EXPECT_EQ(window.exitCode, 1) << window.output;
  EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 1000u) << "the window showed the message";
  EXPECT_EQ(contents(data), before) << "a refused start writes nothing";

  ::kill(first, SIGKILL);
  int status = 0;
  ::waitpid(first, &status, 0);
  const fs::path dump = root / "dump.json";
  const Outcome after = runGameBinary("--headless --scene Main --seconds 0.1 --data-dir '" + data.string() +
                                      "' --dump '" + dump.string() + "'");
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_EQ(nlohmann::json::parse(readAll(dump))["sv"]["money"], 4242) << "the first run's progress is whole";
  fs::remove_all(root);
}

}  // namespace
}  // namespace ridecity::test
