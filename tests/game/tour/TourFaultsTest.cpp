// The tour's list of known faults: what it passes, what it fails, and the lines it reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/game/tour/TourFaults.hpp"

namespace tour {
namespace {

// Passes the text through a real file, so that the reading and line counting of readKnownFaults
// are tested too.
std::vector<KnownFault> listOf(const std::string& text, std::vector<std::string>& errors) {
    const std::string path = (std::filesystem::temp_directory_path() / "kq-tour-known-faults.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path, std::ios::trunc) << text;
    std::vector<KnownFault> known = readKnownFaults(path, errors);
    std::filesystem::remove(path);
    return known;
}

const char* const kList =
    "# a note\n"
    "\n"
    "mid,late | kqMailWnd | 1970-01-01 | Stand-in server 2\n"
    "early | * | log: can not find | Stand-in server 2\n"
    "early | kqPubWnd | a race | Play-through 1 (sometimes)\n";

struct Case {
    const char* name;
    std::string stage;
    std::vector<Fault> met;
    size_t unknown;
    std::vector<int> goneLines;
};

TEST(TourFaults, MetFaultsAgainstTheList) {
    const std::vector<Case> cases = {
        {"every listed fault of the stage met", "mid", {{"mid", "kqMailWnd", "city > mail", "date 1970-01-01 00:00"}}, 0, {}},
        {"a fault met on no line", "mid",
         {{"mid", "kqMailWnd", "p", "date 1970-01-01"}, {"mid", "kqHeroWnd", "p", "attack 0"}}, 1, {}},
        {"a listed fault no longer met", "late", {}, 0, {3}},
        {"a line of another window does not cover it", "late", {{"late", "kqChatWnd", "p", "date 1970-01-01"}}, 1, {3}},
        {"a line of another stage does not cover it", "early", {{"early", "kqMailWnd", "p", "date 1970-01-01"}}, 1, {4}},
        {"any window", "early", {{"early", "kqChatWnd", "p", "log: can not find avatar 1004"}}, 0, {}},
        {"lines of other stages are not asked for", "new", {}, 0, {}},
        {"a fault met only sometimes, met", "early", {{"early", "kqPubWnd", "p", "a race"}, {"early", "x", "p", "log: can not find"}}, 0, {}},
    };
    std::vector<std::string> errors;
    const std::vector<KnownFault> known = listOf(kList, errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(known.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Verdict v = judge(c.stage, c.met, known);
        EXPECT_EQ(v.unknown.size(), c.unknown);
        std::vector<int> gone;
        for (const KnownFault* k : v.gone) gone.push_back(k->line);
        EXPECT_EQ(gone, c.goneLines);
    }
}

TEST(TourFaults, ALineOfTheWrongShapeIsNamed) {
    std::vector<std::string> errors;
    const std::vector<KnownFault> known = listOf("mid | kqMailWnd | no owner\nmid | * | x | Polish 3\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(":1: "), std::string::npos) << errors[0];
    EXPECT_EQ(known.size(), 1u);
}

// A window counts as reached when one stage reaches it; the list names the rest, and only them.
TEST(TourFaults, WindowsReachedOverTheStagesAgainstTheListOfThoseNoneReaches) {
    // Both sets hold kqB and kqC, so no stage reaches these; only kqC is listed. kqA and kqD are
    // each reached by one stage, but kqD's entry is marked as holding only sometimes and is not
    // reported.
    const std::vector<std::set<std::string>> unreached = {{"kqA", "kqB", "kqC"}, {"kqB", "kqC", "kqD"}};
    const std::vector<Unreachable> listed = {{3, "kqC", "no way in"},
                                             {4, "kqA", "the tour never finds it"},
                                             {5, "kqD", "it closes itself at once (sometimes)", true}};
    const ReachVerdict v = judgeReach(unreached, listed);
    EXPECT_EQ(v.unlisted, std::vector<std::string>{"kqB"});
    ASSERT_EQ(v.reached.size(), 1u);
    EXPECT_EQ(v.reached[0]->window, "kqA");
}

}  // namespace
}  // namespace tour
