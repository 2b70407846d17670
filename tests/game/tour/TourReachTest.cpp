// Over every stage's tour, the registered windows reached at none: each must be on the
// checked-in list of those no way in leads to (unreached-windows.txt, beside this file), with
// why, and a window on that list that a stage now reaches must leave it. ctest runs it after
// the stages (their entries set up its fixture); it reads what each wrote under tour/STAGE/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/game/tour/TourFaults.hpp"

namespace tour {
namespace {


TEST(TourTestReach, EveryRegisteredWindowIsReachedAtSomeStageOrListedWithWhy) {
    // The sanitizer build tours two stages only: the union of two says nothing.
    if (builtWithSanitizer()) GTEST_SKIP() << "the normal build tours every stage";
    const char* env = std::getenv("KQ_TOUR_OUT");
    const std::filesystem::path out(env && *env ? env : "tour");
    if (!std::filesystem::exists(out)) GTEST_SKIP() << "no stage has been toured here (" << out << ")";
    std::vector<std::set<std::string>> unreached;
    for (const StageCase& stage : kStages) {
        std::ifstream in(out / stage.name / "unreached.txt");
        if (!in) {
            ADD_FAILURE() << "the stage " << stage.name << " wrote no " << (out / stage.name / "unreached.txt")
                          << ": tour it first (ctest -R TourTest)";
            continue;
        }
        std::set<std::string>& names = unreached.emplace_back();
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) names.insert(line);
    }
    if (unreached.size() != std::size(kStages)) return;
    std::vector<std::string> errors;
    const std::string list = std::string(KQ_SOURCE_ROOT) + "/tests/game/tour/unreached-windows.txt";
    const std::vector<Unreachable> listed = readUnreachable(list, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    const ReachVerdict v = judgeReach(unreached, listed);
    for (const std::string& w : v.unlisted)
        ADD_FAILURE() << w << " is registered and reached at no stage: give the tour its way in, or list it in " << list
                      << " with why no player reaches it";
    for (const Unreachable* u : v.reached)
        ADD_FAILURE() << "unreached-windows.txt:" << u->line << ": " << u->window
                      << " is reached at some stage now (or is no registered window): delete the line";
}

}  // namespace
}  // namespace tour
