// citygen: writes assets/levels/level{0,1,2}.json from the route table and prints each level's quality figures.
// Usage: citygen --routes assets/levels/routes.json --plans tools/citygen/plans --out assets/levels [--seed N]
//        [--fit-lots]  (first widens the street plans where the parking lots need room, and rewrites them)
#include "Generator.h"
#include "LevelChecks.h"
#include "LotRoom.h"
#include "StreetGraph.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

namespace {

// Returns the exit code 2 so that main can end with the call itself.
int usage() {
    std::fprintf(stderr, "usage: citygen --routes FILE --plans DIR --out DIR [--seed N] [--fit-lots]\n");
    return 2;
}

}  // namespace

// Handles the levels one after another: load the plan, optionally widen it, generate, write, then
// check. The exit code is 0 when every check passes, 1 when a check reports something broken, and
// 2 for wrong usage or an exception.
int main(int argc, char** argv) {
    std::string routesPath, plansDir, outDir;
    std::uint32_t seed = citygen::kDefaultSeed;
    bool fitLots = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fit-lots") {
            fitLots = true;
            continue;
        }
        // The options below all take a value, so this must come before argv[++i] is read;
        // --fit-lots has already been handled.
        if (i + 1 >= argc) return usage();
        if (arg == "--routes") routesPath = argv[++i];
        else if (arg == "--plans") plansDir = argv[++i];
        else if (arg == "--out") outDir = argv[++i];
        else if (arg == "--seed") seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else return usage();
    }
    if (routesPath.empty() || plansDir.empty() || outDir.empty()) return usage();
    try {
        const citygen::RouteTable table = citygen::loadRouteTable(routesPath);
        bool ok = true;
        std::vector<citygen::LevelLayout> layouts;
        for (const auto& routes : table.levels) {
            const std::string level = std::to_string(routes.level);
            const std::string planPath = plansDir + "/level" + level + ".json";
            citygen::StreetPlan plan = citygen::loadStreetPlan(planPath);
            // The widened plan replaces the loaded one in memory and on disk, so the level below
            // is generated from the same plan that the file now holds. The old file is overwritten
            // only after it has been read in full.
            if (fitLots) {
                citygen::LotRoomReport fit;
                plan = citygen::makeLotRoom(citygen::buildStreetGraph(routes), plan, routes.level, fit);
                std::ofstream planOut(planPath, std::ios::binary);
                planOut << citygen::writeStreetPlan(plan);
                if (!planOut) throw std::runtime_error("cannot write " + planPath);
                std::printf("level %s: lot overlap %.3f before, %.3f after %d widenings\n", level.c_str(),
                            fit.overlapBefore, fit.overlapAfter, fit.widenings);
            }
            const std::string text = citygen::generateLevelJson(routes, plan, seed);
            const std::string path = outDir + "/level" + level + ".json";
            std::ofstream out(path, std::ios::binary);
            out << text;
            // Tested after the write, so a file that could not be opened is caught here as well.
            if (!out) throw std::runtime_error("cannot write " + path);
            // The check parses the generated text instead of using the generator's own state. The
            // file is already written by now, so a level that fails stays on disk for inspection.
            const citygen::LevelReport report = citygen::checkLevelFile(nlohmann::json::parse(text), routes);
            layouts.push_back(citygen::layoutFromJson(nlohmann::json::parse(text)));
            std::printf("%s\n", citygen::formatReport(report).c_str());
            for (const auto& e : report.errors) std::printf("  broken: %s\n", e.c_str());
            // A broken level does not stop the loop; the remaining levels are still written and
            // reported.
            ok = ok && report.ok();
        }
        // This compares the levels with each other, so it has to wait until all layouts are
        // collected.
        for (const auto& e : citygen::checkLevelsApart(layouts)) {
            std::printf("  broken: %s\n", e.c_str());
            ok = false;
        }
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "citygen: %s\n", e.what());
        return 2;
    }
}
