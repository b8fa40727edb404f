#pragma once
// The script command "ads": drives the simulated ad network (fill RATE, finish, close, ready).
#include <string>
#include <vector>

namespace rc {

class SimulatedAdNetwork;

// What is wrong with the arguments of an "ads" line, empty when they are fine.
std::string checkAdCommand(const std::vector<std::string>& args);
// Runs a checked "ads" line; returns an error text, empty on success.
std::string runAdCommand(SimulatedAdNetwork& network, const std::vector<std::string>& args);

}  // namespace rc
