#include "ParkingLot.h"

#include "Layout.h"
#include "LevelChecks.h"
#include "LevelJson.h"

#include <algorithm>
#include <cmath>

namespace citygen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPavingStart = kRoadWidth / 2 + kSidewalkWidth;  // the paving begins behind the sidewalk
constexpr double kBayClearance = 0.1;                             // between a bay and the sidewalk in front
constexpr double kBayHalfWidth = 1.0;                             // of a bay at its outer end, for the paving
constexpr double kBackWalkReach = 0.6;                            // how far the back sidewalk runs on past the lot
constexpr double kBayLineLength = 2.6;  // of the painted lines, centred on the bay, as the city draws them
constexpr double kLoneBayLine = 0.2;    // radians from a lone bay's middle to its lines, as the city draws them

Vec2 rounded(Vec2 p) { return {roundTo3(p.x), roundTo3(p.z)}; }

}  // namespace

FanLot fanLot(int bays, int widestDegrees, int turnDegrees) {
    FanLot best;
    double bestArea = -1;
    // Whole degrees, so that the shape does not hang on the last bits of the search. A wide fan is shallow, but its
    // outermost bays lean toward the road and must be pushed out to stay behind the sidewalk.
    const int widest = bays > 1 ? widestDegrees - std::abs(turnDegrees) : 0;
    for (int degrees = bays > 1 ? 10 : 0; degrees <= widest; ++degrees) {
        FanLot fan;
        fan.halfAngle = degrees * kPi / 180;
        fan.turn = turnDegrees * kPi / 180;
        const double lean = fan.halfAngle + std::fabs(fan.turn);  // of the bay nearest the road
        fan.radius = (kPavingStart + kBayClearance + kCarRoom / 2 * std::sin(lean)) / std::cos(lean) + kCarLength / 2;
        // The painted lines either side of a bay split the angle to its neighbour (a lone bay's stand kLoneBayLine
        // off its middle); their inner ends stay on the paving too.
        const double step = bays > 1 ? 2 * fan.halfAngle / (bays - 1) : 2 * kLoneBayLine;
        const double lineLean = lean + step / 2;
        if (lineLean >= 85 * kPi / 180) continue;
        fan.radius = std::max(fan.radius, kBayLineLength / 2 + (kPavingStart + kBayClearance) / std::cos(lineLean));
        if (bays > 1) {
            // Neighbouring bays keep kMinBayGap between their centres and room for a car at their inner ends.
            fan.radius = std::max({fan.radius, kCarLength / 2 + kCarRoom / step, kMinBayGap / (2 * std::sin(step / 2))});
        }
        fan.depth = fan.radius + kCarLength / 2 + 0.5;
        fan.width = 2 * ((fan.radius + kCarLength / 2) * std::sin(fan.halfAngle) + kBayHalfWidth * std::cos(fan.halfAngle) + 0.3);
        if (bestArea < 0 || fan.depth * fan.width < bestArea) {
            best = fan;
            bestArea = fan.depth * fan.width;
        }
    }
    return best;
}

std::vector<FanLot> fanChoices(int bays) {
    std::vector<FanLot> fans;
    for (const int turn : {0, -10, 10, -20, 20, -30, 30}) fans.push_back(fanLot(bays, 80, turn));
    return fans;
}

double lotReach(int bays) {
    double reach = 0;
    for (const FanLot& fan : fanChoices(bays)) {
        const LotPlan lot = planLot({0, 0}, {0, 1}, fan, bays);
        for (const Strip& part : {lot.paving, lot.backWalk, lot.driveway}) {
            const Vec2 n = Vec2{-(part.b - part.a).z, (part.b - part.a).x} * (part.width / 2 / std::max(1e-9, distance(part.a, part.b)));
            for (const Vec2 c : {part.a + n, part.a - n, part.b + n, part.b - n}) reach = std::max({reach, std::fabs(c.x), std::fabs(c.z)});
        }
    }
    return reach;
}

LotPlan planLot(Vec2 anchor, Vec2 d, const FanLot& fan, int bays) {
    LotPlan lot;
    lot.d = d;
    lot.e = {std::fabs(d.z), std::fabs(d.x)};
    lot.fan = fan;
    // The paving covers every bay: lateral range and depth in the lot's own axes, from the bays' corners.
    double lo = 1e300, hi = -1e300, deepest = 0, crossLo = 1e300, crossHi = -1e300;
    for (int k = 0; k < bays; ++k) {
        const double angle = fan.turn + (bays > 1 ? -fan.halfAngle + 2 * fan.halfAngle * k / (bays - 1) : 0.0);
        const Vec2 heading = d * std::cos(angle) + lot.e * std::sin(angle);
        const Vec2 side{-heading.z, heading.x};
        const Vec2 p = anchor + heading * fan.radius;
        lot.bays.push_back(rounded(p));
        lot.doors.push_back(rounded(p + side * kDoorOffset));
        for (const double along : {-kCarLength / 2, kCarLength / 2}) {
            for (const double across : {-kBayHalfWidth, kBayHalfWidth}) {
                const Vec2 c = p - anchor + heading * along + side * across;
                lo = std::min(lo, dot(c, lot.e));
                hi = std::max(hi, dot(c, lot.e));
                deepest = std::max(deepest, dot(c, d));
            }
        }
        // Where the car's straight way to its bay crosses the sidewalk's far edge.
        const double crossing = kPavingStart * std::tan(angle);
        crossLo = std::min(crossLo, crossing - kCarRoom / 2);
        crossHi = std::max(crossHi, crossing + kCarRoom / 2);
    }
    lo -= 0.3;
    hi += 0.3;
    const double depth = deepest + 0.5;
    const Vec2 middle = lot.e * ((lo + hi) / 2);
    lot.paving = {rounded(anchor + middle + d * kPavingStart), rounded(anchor + middle + d * depth), roundTo3(hi - lo)};
    // The driveway runs from the approach point in the middle of the road across the sidewalk, as wide as the cars'
    // straight ways to the bays need; it always holds the approach point.
    crossLo = std::min(crossLo, -kCarRoom / 2);
    crossHi = std::max(crossHi, kCarRoom / 2);
    const Vec2 throatMiddle = lot.e * ((crossLo + crossHi) / 2);
    lot.driveway = {rounded(anchor + throatMiddle), rounded(anchor + throatMiddle + d * (kPavingStart + 0.05)),
                    roundTo3(crossHi - crossLo)};
    const Vec2 back = anchor + middle + d * (depth + kSidewalkWidth / 2 - 0.1);
    const double reach = (hi - lo) / 2 + kBackWalkReach;
    lot.backWalk = {rounded(back - lot.e * reach), rounded(back + lot.e * reach), kSidewalkWidth};
    lot.inLot = rounded(anchor + middle + d * (depth - 0.3));
    return lot;
}

namespace {

LotFootprint footprintOf(const LotPlan& lot, Vec2 anchor) { return {anchor, {lot.driveway}, {lot.paving, lot.backWalk}}; }

// One way a spot's lot may be laid out, and what it costs on its own.
struct LotOption {
    LotPlan plan;
    LotFootprint footprint;
    double overlap = 0;  // how deep it reaches over roads
    double cost = 0;
};

// What counts against a lot: reaching over roads or other lots (a broken rule), a corner out of the zoomed-out view
// (a broken rule too), and, to choose between the good ones, how far it strays from the play area.
constexpr double kOverlapCost = 1e6;  // per unit of depth
constexpr double kOutOfViewCost = 1e4;

double viewAndAreaCost(const LotPlan& lot, int level, const Box& area) {
    double cost = 0;
    const Vec2 n = lot.e * (lot.paving.width / 2);
    for (const Vec2 end : {lot.paving.a, lot.paving.b}) {
        for (const Vec2 corner : {end + n, end - n}) {
            if (viewMargin(farViewPoint(level, corner, 0)) < 0) cost += kOutOfViewCost;
        }
    }
    const Vec2 middle = (lot.paving.a + lot.paving.b) * 0.5;
    const double outX = std::max({0.0, area.min.x - middle.x, middle.x - area.max.x});
    const double outZ = std::max({0.0, area.min.z - middle.z, middle.z - area.max.z});
    return cost + outX + outZ;
}

// The cheapest choice of one option per spot, overlaps between lots included: a depth-first search that takes the
// spots with the fewest clear options first and drops every branch that cannot beat the best found. A budget of
// visits keeps it short where no clear choice exists.
class LotSearch {
public:
    explicit LotSearch(const std::vector<std::vector<LotOption>>& options) : options_(options) {
        const size_t spots = options_.size();
        // How deep each option of one spot overlaps each option of another, worked out once.
        for (size_t s = 0; s < spots; ++s) first_.push_back(flat_), flat_ += options_[s].size();
        between_.assign(flat_ * flat_, 0);
        for (size_t s = 0; s < spots; ++s) {
            for (size_t t = 0; t < s; ++t) {
                for (size_t o = 0; o < options_[s].size(); ++o) {
                    for (size_t q = 0; q < options_[t].size(); ++q) {
                        const double depth = lotOverLot(options_[s][o].footprint, options_[t][q].footprint);
                        between_[(first_[s] + o) * flat_ + first_[t] + q] = depth;
                        between_[(first_[t] + q) * flat_ + first_[s] + o] = depth;
                    }
                }
            }
        }
        for (size_t s = 0; s < spots; ++s) order_.push_back(s);
        auto clear = [&](size_t s) {
            return std::count_if(options_[s].begin(), options_[s].end(), [](const LotOption& o) { return o.overlap == 0; });
        };
        std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return clear(a) < clear(b); });
        cheapest_.assign(spots + 1, 0);
        for (size_t i = spots; i-- > 0;) {
            double least = 1e300;
            for (const auto& o : options_[order_[i]]) least = std::min(least, o.cost);
            cheapest_[i] = cheapest_[i + 1] + least;
        }
        choice_.assign(spots, 0);
        best_ = choice_;
    }

    // The chosen option of each spot.
    std::vector<int> run() {
        visit(0, 0);
        return best_;
    }

private:
    void visit(size_t depth, double cost) {
        if (++visits_ > kBudget && bestCost_ >= 0) return;
        if (bestCost_ >= 0 && cost + cheapest_[depth] >= bestCost_) return;
        if (depth == order_.size()) {
            bestCost_ = cost;
            best_ = choice_;
            return;
        }
        const size_t s = order_[depth];
        for (size_t o = 0; o < options_[s].size(); ++o) {
            double total = cost + options_[s][o].cost;
            for (size_t earlier = 0; earlier < depth; ++earlier) {
                const size_t t = order_[earlier];
                total += kOverlapCost * between_[(first_[s] + o) * flat_ + first_[t] + static_cast<size_t>(choice_[t])];
            }
            choice_[s] = static_cast<int>(o);
            visit(depth + 1, total);
        }
    }

    static constexpr long kBudget = 200000;
    const std::vector<std::vector<LotOption>>& options_;
    std::vector<size_t> order_;
    std::vector<double> cheapest_;  // the least the spots from this depth on can cost
    std::vector<size_t> first_;     // per spot, the index of its first option among all
    size_t flat_ = 0;               // options of all spots
    std::vector<double> between_;   // overlap depth of every two options
    std::vector<int> choice_, best_;
    double bestCost_ = -1;
    long visits_ = 0;
};

}  // namespace

LotChoice chooseLots(const LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes, const Box& area) {
    const Vec2 directions[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    std::vector<std::vector<LotOption>> options(static_cast<size_t>(graph.spotCount));
    for (int s = 0; s < graph.spotCount; ++s) {
        const Vec2 anchor = nodes[static_cast<size_t>(graph.approachNode(s))];
        for (const FanLot& fan : fanChoices(graph.bayCount(s))) {
            for (const Vec2 d : directions) {
                LotOption option;
                option.plan = planLot(anchor, d, fan, graph.bayCount(s));
                option.footprint = footprintOf(option.plan, anchor);
                option.overlap = lotOverRoads(option.footprint, layout.roads);
                option.cost = kOverlapCost * option.overlap + viewAndAreaCost(option.plan, layout.level, area);
                options[static_cast<size_t>(s)].push_back(std::move(option));
            }
        }
    }
    const std::vector<int> picked = LotSearch(options).run();
    LotChoice choice;
    std::vector<const LotFootprint*> chosen;
    for (int s = 0; s < graph.spotCount; ++s) {
        const LotOption& o = options[static_cast<size_t>(s)][static_cast<size_t>(picked[static_cast<size_t>(s)])];
        choice.lots.push_back(o.plan);
        choice.overlap += o.overlap;
        for (const LotFootprint* other : chosen) choice.overlap += lotOverLot(o.footprint, *other);
        chosen.push_back(&o.footprint);
    }
    return choice;
}

void addParkingSpots(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes, int carCount,
                     const Box& area) {
    const LotChoice choice = chooseLots(layout, graph, nodes, area);
    auto parkersOf = [&](int s) {
        std::vector<int> cars = graph.parkers[static_cast<size_t>(s)];
        if (cars.empty()) cars.push_back(0);
        return cars;
    };
    for (int s = 0; s < graph.spotCount; ++s) {
        const Vec2 anchor = nodes[static_cast<size_t>(graph.approachNode(s))];
        const LotPlan& lot = choice.lots[static_cast<size_t>(s)];
        // Only the cars that ever stand at the spot get a bay; the others, which never come, share the first one.
        SpotLayout spot;
        spot.parking.assign(static_cast<size_t>(carCount), lot.bays.front());
        spot.doors.assign(static_cast<size_t>(carCount), lot.doors.front());
        const std::vector<int> parkers = parkersOf(s);
        for (size_t i = 0; i < parkers.size(); ++i) {
            spot.parking[static_cast<size_t>(parkers[i])] = lot.bays[i];
            spot.doors[static_cast<size_t>(parkers[i])] = lot.doors[i];
        }
        spot.approach.assign(static_cast<size_t>(carCount), anchor);
        // Two walks: from either end of the back sidewalk to its middle, then into the lot behind the bays.
        const Vec2 inLot = lot.inLot;
        const Vec2 mid = rounded((lot.backWalk.a + lot.backWalk.b) * 0.5);
        spot.paths.push_back({lot.backWalk.a, mid, inLot});
        spot.paths.push_back({lot.backWalk.b, mid, inLot});
        layout.spots.push_back(std::move(spot));
        layout.lanes.push_back(lot.paving);
        layout.lanes.push_back(lot.driveway);
        layout.sidewalks.push_back(lot.backWalk);
    }
}

}  // namespace citygen
