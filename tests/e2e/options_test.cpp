// Hostile command lines: files that are not regular files, numbers past their range, clocks past the dates the
// game stores, and addresses with IPv6 hosts or passwords. Each run is bounded, so a hang fails instead of stalling.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "GameBinary.h"

namespace fs = std::filesystem;

namespace {

using ridecity::test::Outcome;
using ridecity::test::runGameBinaryWithin;

class Options : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ridecity-options-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::create_directories(folder / "data");
    write("frames.txt", "frames 2\n");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string file(const std::string& name) const { return "'" + (folder / name).string() + "'"; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }
  // A headless run in the game scene on its own data folder, with more options.
  Outcome run(const std::string& options) const {
    return runGameBinaryWithin(30, "--headless --scene Main --clock 2024-05-01T12:00:00 --data-dir " + file("data") +
                                       " " + options);
  }

  fs::path folder;
};

}  // namespace

TEST_F(Options, EveryFileOptionTakesOnlyARegularFileAndNeverWaitsOnAFifo) {
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
  write("dumps.txt", "dump " + (folder / "fifo").string() + "\n");
  write("shots.txt", "screenshot " + (folder / "fifo").string() + "\n");
  struct Case {
    std::string options;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"--script " + file("fifo"), 2, "cannot read the script " + (folder / "fifo").string() + ": not a regular file"},
      {"--script /dev/zero", 2, "cannot read the script /dev/zero: not a regular file"},
      {"--record " + file("fifo") + " --script " + file("frames.txt"), 1, "cannot write the replay"},
      {"--dump " + file("fifo") + " --script " + file("frames.txt"), 1, "cannot write the dump to"},
      {"--screenshot " + file("fifo") + " --script " + file("frames.txt"), 1, "screenshot: cannot write"},
      {"--script " + file("dumps.txt"), 2, "dump: cannot write"},
      {"--script " + file("shots.txt"), 2, "screenshot: cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Outcome outcome = run(c.options);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  }
  // The files a run may make or replace are written whole.
  const Outcome made = run("--record " + file("run.replay") + " --dump " + file("dump.json") + " --script " + file("frames.txt"));
  EXPECT_EQ(made.exitCode, 0) << made.output;
  EXPECT_GT(fs::file_size(folder / "run.replay"), 100u);
  EXPECT_GT(fs::file_size(folder / "dump.json"), 100u);
}

TEST_F(Options, AScriptIsReadWithTheReplaysSizeLimit) {
  {
    std::ofstream big(folder / "big.txt");
    big << "frames 1\n";
  }
  fs::resize_file(folder / "big.txt", 33u << 20);
  const Outcome outcome = run("--script " + file("big.txt"));
  EXPECT_EQ(outcome.exitCode, 2) << outcome.output.substr(0, 400);
  EXPECT_NE(outcome.output.find("larger than 33554432 bytes"), std::string::npos) << outcome.output.substr(0, 400);
}

TEST_F(Options, ASeedOutsideThirtyTwoBitsIsRefused) {
  for (const char* seed : {"-1", "4294967296", "18446744073709551616", "1.5", "+3"}) {
    SCOPED_TRACE(seed);
    const Outcome outcome = run(std::string("--seed ") + seed + " --script " + file("frames.txt"));
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("--seed"), std::string::npos) << outcome.output;
  }
  for (const char* seed : {"0", "4294967295"}) {
    const Outcome outcome = run(std::string("--seed ") + seed + " --script " + file("frames.txt"));
    EXPECT_EQ(outcome.exitCode, 0) << seed << ": " << outcome.output;
  }
}

TEST_F(Options, TheClockStaysWithinTheDatesTheGameReadsBack) {
  struct Case {
    std::string options;
    std::string message;
  };
  const Case cases[] = {
      {"--clock 0000-01-01T00:00:00", "--clock needs YYYY-MM-DDTHH:MM:SS on a real date of the years 0001 to 9999"},
      {"--clock 2023-02-29T12:00:00", "--clock needs"},
      {"--clock 10000-01-01T00:00:00", "--clock needs"},
      {"--clock 2024-05-01T12:00:60", "--clock needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Outcome outcome = runGameBinaryWithin(30, "--headless --scene Main --data-dir " + file("data") + " " + c.options);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
  }
  write("day.txt", "clock set 2024-02-30T00:00:00\n");
  const Outcome day = run("--script " + file("day.txt"));
  EXPECT_EQ(day.exitCode, 2) << day.output;
  EXPECT_NE(day.output.find("script line 1: clock set needs a time"), std::string::npos) << day.output;
  // At the last second the clock stops: the time stored at the pause is read back at the next start.
  write("end.txt", "set sv.tutorial false\nclock set 9999-12-31T23:59:50\nwait 30\npause\nresume\nrelaunch\nframes 2\n");
  const Outcome end = run("--script " + file("end.txt"));
  EXPECT_EQ(end.exitCode, 0) << end.output;
  EXPECT_EQ(end.output.find("unreadable"), std::string::npos) << end.output;
}

TEST_F(Options, TheBackEndMayBeTheIpv6LoopbackAndAPasswordIsNeverPrinted) {
  const std::string sdkKey(86, 'k');
  const std::string ids = R"("sdkKey":")" + sdkKey + R"(","bannerAdUnitId":"0123456789abcdef",)" +
                          R"("interstitialAdUnitId":"0123456789abcdef","rewardedAdUnitId":"0123456789abcdef")";
  write("v6.json", "{" + ids + R"(,"adBackendBaseUrl":"http://[::1]:8080/ads"})");
  const Outcome v6 = run("--config " + file("v6.json") + " --script " + file("frames.txt"));
  EXPECT_EQ(v6.exitCode, 0) << v6.output;
  for (const char* address : {"https://player:hunter2@ads.example.com", "http://player:hunter2@[::1]:8080",
                              "ftp://player:hunter2@ads.example.com", "https://player:hunter2@ads.example.com/a b"}) {
    SCOPED_TRACE(address);
    write("password.json", "{" + ids + R"(,"adBackendBaseUrl":")" + address + "\"}");
    const Outcome outcome = run("--config " + file("password.json") + " --script " + file("frames.txt"));
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("adBackendBaseUrl"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("(secret)@"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("hunter2"), std::string::npos) << outcome.output;
  }
}
