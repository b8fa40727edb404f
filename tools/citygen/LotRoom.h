// Makes room for the parking lots in a street plan: where a lot cannot keep clear of the roads or of another lot,
// the gaps between street lines are widened until it can.
#pragma once

#include "StreetGraph.h"
#include "StreetPlan.h"

#include <string>

namespace citygen {

// What fitting a plan did: how deep the lots still reach over roads and each other, before and after, and how
// many gaps were widened.
struct LotRoomReport {
    double overlapBefore = 0;
    double overlapAfter = 0;
    int widenings = 0;
};

// Widens the plan, one gap between neighbouring street lines at a time, wherever that makes the lots overlap
// less, keeping the legs within the level's extent and the diagonal road within its limit. The plan comes back in
// the frame the generator places it in (already widened), so that placing it again leaves it as it is.
StreetPlan makeLotRoom(const StreetGraph& graph, const StreetPlan& plan, int level, LotRoomReport& report);

// The plan's JSON form, as parseStreetPlan reads it.
std::string writeStreetPlan(const StreetPlan& plan);

}  // namespace citygen
