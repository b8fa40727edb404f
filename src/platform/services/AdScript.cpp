/*
 * Works in two steps: checkAdCommand judges a line's words without touching the network, and
 * runAdCommand then carries the line out on the simulated network. The second step reads its
 * arguments unguarded, so it must get only lines that passed the first.
 */
#include "platform/services/AdScript.h"

#include <fmt/format.h>

#include "platform/core/Automation.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace rc {

namespace {

constexpr const char* usage = "ads needs fill RATE (0 to 1), finish, close or ready";

}  // namespace

std::string checkAdCommand(const std::vector<std::string>& args) {
  const std::string& what = args[0];
  if (what == "fill") {
    if (args.size() != 2) return "ads fill needs a RATE from 0 to 1";
    try {
      const float rate = parseFloatStrict(args[1]);
      // Written as a negated range, so NaN, which fails both comparisons, is refused too.
      if (!(rate >= 0.0f && rate <= 1.0f)) return fmt::format("ads fill: {} is not from 0 to 1", args[1]);
    } catch (const std::exception&) {
      return fmt::format("ads fill: \"{}\" is not a number", args[1]);
    }
    return {};
  }
  if ((what == "finish" || what == "close" || what == "ready") && args.size() == 1) return {};
  return usage;
}

// At most one branch acts. Finish and close can still fail here, because whether an ad is showing
// is known only at run time.
std::string runAdCommand(SimulatedAdNetwork& network, const std::vector<std::string>& args) {
  const std::string& what = args[0];
  if (what == "fill") network.setFillRate(parseFloatStrict(args[1]));
  if (what == "ready") network.completePending();
  if (what == "finish" && !network.finishShown()) return "ads finish: no ad is on screen";
  if (what == "close" && !network.closeShown()) return "ads close: no ad is on screen";
  return {};
}

}  // namespace rc
