// ridecity-balance: a scripted player plays the real game headless for a given game time and writes a
// folder with the time series, the milestones and a summary; scripts/balance draws the plots from it.
#include <CLI/CLI.hpp>
#include <chrono>
#include <fmt/format.h>
#include <iostream>
#include <unistd.h>

#include "NumberOption.h"
#include "Report.h"
#include "ScriptedPlayer.h"
#include "game/GameController.h"
#include "platform/services/Log.h"

namespace {

// Needs a share within 0..1: 0.5 draws 15 marks and 15 blanks, while a larger share would turn the
// blank count negative. The carriage return goes back to the start of the line, so each call draws
// over the last, and the trailing blanks wipe what a slightly longer line left behind.
void drawProgress(double share, const balance::Sample& s, double days) {
  constexpr int width = 30;
  const int filled = static_cast<int>(share * width);
  std::cerr << fmt::format("\r[{}{}] {:3.0f}%  day {:.1f} of {:.1f}  money {}  cars {}  ", std::string(filled, '#'),
                           std::string(width - filled, ' '), share * 100.0, s.time / 86400.0, days,
                           GameController::ReturnNum(static_cast<int>(s.money)), s.carsOwned)
            << std::flush;
}

}  // namespace

// The exit code tells scripts what happened: 0 when the ledger holds, 1 when the run throws or the
// report can't be written, 2 for a bad command line, 3 when the report was written but its ledger
// doesn't balance.
int main(int argc, char** argv) {
  balance::PlayerOptions o;
  std::string out;
  double days = 1.0, hours = 0.0;
  // Defaults to no bar when standard error goes to a file or pipe, where the carriage returns
  // would only pile up.
  bool progress = isatty(STDERR_FILENO) == 1, quietProgress = false;
  // A year of game time runs for about an hour; a longer run is a typo, not a plan.
  constexpr double maxDays = 366.0;
  CLI::App cli{"Plays the game headless with a scripted player and writes a balance report."};
  cli.add_option("--out", out, "Folder for series.csv, milestones.csv and summary.json")->required();
  auto* daysOption = cli.add_option("--days", days, "Game days to play, the time away included (default 1)")
                         ->check(ridecity::finiteWithin(0.0001, maxDays));
  cli.add_option("--hours", hours, "Game hours to play instead of days")
      ->check(ridecity::finiteWithin(0.001, maxDays * 24.0))
      ->excludes(daysOption);
  cli.add_option("--seed", o.seed, "Seed of the game's random generator");
  cli.add_option("--sessions-per-day", o.sessionsPerDay, "Times a day the player plays (default 4)")
      ->check(CLI::Range(1, 1440));
  cli.add_option("--session-minutes", o.sessionMinutes, "Minutes each session lasts (default 20)")
      ->check(ridecity::finiteWithin(1.0, 1440.0));
  cli.add_option("--taps-per-second", o.tapsPerSecond, "Taps on the map per second of play (default 1)")
      ->check(ridecity::finiteWithin(0.0, 20.0));
  cli.add_flag("--watch-ads", o.watchAds,
               "Watch the rewarded videos: on the welcome-back and bonus panels and at an upgrade's video levels");
  // Bound to no variable, so the option itself must be asked later whether it was given; without
  // it the default in the player options stays untouched.
  auto* fill = cli.add_option("--ad-fill", "Share of ad loads that find an ad (default: the simulated network's, 0.9)")
                   ->check(ridecity::finiteWithin(0.0, 1.0));
  cli.add_option("--dt", o.frameTime, "Frame time in seconds (default 0.05)")->check(ridecity::finiteWithin(0.005, 1.0 / 3.0));
  cli.add_option("--sample-seconds", o.sampleSeconds, "Seconds of play between rows of the series (default 60)")
      ->check(ridecity::finiteWithin(1.0, 86400.0));
  cli.add_flag("--progress", progress, "Draw a progress bar (default: when standard error is a terminal)");
  cli.add_flag("--no-progress", quietProgress, "Draw no progress bar");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, with exit code 0. The exit call prints the help or the error,
    // and each nonzero code becomes 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  // The check keeps a given --hours at 0.001 or more, so zero can only mean it was left out. For
  // example, --hours 6 gives 21600 seconds, and neither option gives 86400.
  o.gameSeconds = hours > 0.0 ? hours * 3600.0 : days * 86400.0;
  if (*fill) o.adFillRate = fill->as<double>();
  progress = progress && !quietProgress;

  rc::Log log;
  log.quiet = true;
  const auto started = std::chrono::steady_clock::now();
  try {
    balance::ScriptedPlayer player(o, log);
    player.run([&](double share, const balance::Sample& s) {
      if (progress) drawProgress(share, s, o.gameSeconds / 86400.0);
    });
    // The bar leaves the cursor on its own line, so this keeps the next message from running into
    // it.
    if (progress) std::cerr << '\n';
    // An empty string means success; otherwise it holds the reason for the failure.
    if (auto why = balance::writeReport(out, o, player); !why.empty()) {
      std::cerr << "ridecity-balance: " << why << '\n';
      return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const balance::Ledger& l = player.ledger();
    std::cout << fmt::format("{:.1f} game days ({:.1f} h played) in {:.1f} s; money {}, ledger {}; report in {}\n",
                             o.gameSeconds / 86400.0, player.series().back().played / 3600.0, wall, l.endMoney,
                             l.holds() ? "balances" : "DOES NOT BALANCE", out);
    return l.holds() ? 0 : 3;
  } catch (const std::exception& e) {
    std::cerr << "ridecity-balance: " << e.what() << '\n';
    return 1;
  }
}
