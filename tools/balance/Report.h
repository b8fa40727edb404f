#pragma once
// The balance report's files: the time series, the milestones and a summary with the money ledger.
#include <string>

#include "ScriptedPlayer.h"

namespace balance {

// Writes series.csv, milestones.csv and summary.json into folder; returns an error text, empty on success.
std::string writeReport(const std::string& folder, const PlayerOptions& options, const ScriptedPlayer& player);

}  // namespace balance
