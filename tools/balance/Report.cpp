/*
 * Turns a finished simulation run into three text files: two CSV tables and a JSON summary. The
 * helpers build each text in memory from the player's samples, milestones and ledger, and
 * writeReport then puts them on disk. The player must have been run first, because the summary
 * reads the last row of the series and an empty series has none.
 */
#include "Report.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace balance {

namespace {

constexpr double day = 86400.0;

std::string seriesCsv(const std::vector<Sample>& series) {
  std::string out =
      "time_s,day,played_s,money,dps,earned_per_s,cars_owned,car_levels,upgrades,levels_open,gems\n";
  for (const Sample& s : series) {
    // Empty where nothing was played since the row before (the time away).
    const std::string earned = s.earnedPerSecond < 0.0 ? "" : fmt::format("{:.2f}", s.earnedPerSecond);
    // The day column is a fraction of game time since the start, time away included: 129600 s
    // gives 1.5000.
    out += fmt::format("{:.2f},{:.4f},{:.2f},{},{},{},{},{},{},{},{}\n", s.time, s.time / day, s.played, s.money, s.dps,
                       earned, s.carsOwned, s.carLevels, s.upgrades, s.levelsOpen, s.gems);
  }
  return out;
}

std::string milestonesCsv(const std::vector<Milestone>& milestones) {
  std::string out = "time_s,day,milestone\n";
  // The milestone text goes in unquoted, so it must hold no comma or line break; texts such as
  // "car 3 bought" fit.
  for (const Milestone& m : milestones) out += fmt::format("{:.2f},{:.4f},{}\n", m.time, m.time / day, m.what);
  return out;
}

// The first time a milestone was reached, or null.
nlohmann::ordered_json firstTime(const std::vector<Milestone>& milestones, const std::string& what) {
  // Milestones are appended as game time grows, so the first match is also the earliest.
  for (const Milestone& m : milestones)
    if (m.what == what) return m.time;
  return nullptr;
}

nlohmann::ordered_json summary(const PlayerOptions& o, const ScriptedPlayer& player) {
  const Ledger& l = player.ledger();
  const Sample& end = player.series().back();
  // An unset fill rate becomes JSON null, which keeps it apart from a rate of 0.
  const nlohmann::ordered_json fill = o.adFillRate ? nlohmann::ordered_json(*o.adFillRate) : nullptr;
  nlohmann::ordered_json j;
  j["player"] = {{"game_seconds", o.gameSeconds},     {"sessions_per_day", o.sessionsPerDay},
                 {"session_minutes", o.sessionMinutes}, {"taps_per_second", o.tapsPerSecond},
                 {"watch_ads", o.watchAds},            {"ad_fill", fill},
                 {"frame_time", o.frameTime},            {"seed", o.seed}};
  // holds is true when start money plus payouts plus rewards minus purchases equals the end money
  // exactly.
  j["ledger"] = {{"start_money", l.startMoney},       {"payouts", l.payouts},
                 {"rewards", l.rewards},              {"purchases", l.purchases},
                 {"end_money", l.endMoney},           {"holds", l.holds()},
                 {"car_purchases", l.carPurchases},   {"upgrade_purchases", l.upgradePurchases},
                 {"offline_collections", l.offlineCollections}};
  // ad_money is already part of the ledger's rewards, so adding the two would count it twice.
  j["rewards"] = {{"pickups_taken", l.pickupsTaken},     {"pickups_out_of_reach", l.pickupsOutOfReach},
                  {"bonus_money_taken", l.bonusMoneyTaken}, {"bonus_gems_taken", l.bonusGemsTaken},
                  {"gems_collected", l.gemsCollected},    {"ads_watched", l.adsWatched},
                  {"ads_paid", l.adsPaid},                {"ad_money", l.adMoney},
                  {"ads_unavailable", l.adsUnavailable}};
  j["end"] = {{"played_s", end.played},   {"money", end.money},         {"dps", end.dps},
              {"cars_owned", end.carsOwned}, {"car_levels", end.carLevels}, {"upgrades", end.upgrades},
              {"levels_open", end.levelsOpen}, {"gems", end.gems}};
  // These texts must match the ones noteMilestones writes letter for letter, or the value stays
  // null. Level numbers there count from 0, so "level 1 open" is the second level.
  j["seconds_until"] = {{"tutorial_done", firstTime(player.milestones(), "tutorial done")},
                        {"center_open", firstTime(player.milestones(), "level 1 open")},
                        {"metropolis_open", firstTime(player.milestones(), "level 2 open")},
                        {"every_car_at_top", firstTime(player.milestones(), "every car at top level")}};
  return j;
}

}  // namespace

std::string writeReport(const std::string& folder, const PlayerOptions& options, const ScriptedPlayer& player) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder that already exists is no error here.
  fs::create_directories(folder, ec);
  if (ec) return "cannot make the folder " + folder + ": " + ec.message();
  const std::pair<const char*, std::string> files[] = {
      {"series.csv", seriesCsv(player.series())},
      {"milestones.csv", milestonesCsv(player.milestones())},
      {"summary.json", summary(options, player).dump(2) + "\n"},
  };
  for (const auto& [name, text] : files) {
    // Binary mode keeps the line ends as written on every platform, and an older report of the
    // same name is replaced.
    std::ofstream out(fs::path(folder) / name, std::ios::binary | std::ios::trunc);
    out << text;
    // The first failure ends the loop; files written before it stay in the folder.
    if (!out) return fmt::format("cannot write {}", (fs::path(folder) / name).string());
  }
  return {};
}

}  // namespace balance
