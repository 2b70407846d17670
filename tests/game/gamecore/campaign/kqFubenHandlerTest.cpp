// The tower handler and the daily rules it shares with the hero trials and the expedition:
// the closed hours, stale info, waiting score awards; the tower's opener, dots and enemies.
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// A day of the server clock far from the epoch; times of day are added to it.
constexpr double kDayStart = 20000 * 86400.0;
// kDayStart is a whole number of days, so the remainder modulo 86400 is the time of day: 04:30:00
// adds 4 * 3600 + 30 * 60 = 16200 seconds.
double atTime(int h, int m, int s) { return kDayStart + h * 3600 + m * 60 + s; }

// What the tower handler asks the screens for: bubbles and the tower window.
struct TowerScreens {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    // Texts in the order shown. Both this list and the counter are declared before the handlers
    // that write to them, so they exist first.
    std::vector<std::string> bubbles;
    int towerWnds = 0;
    // This handler and the next capture the struct's address, so a TowerScreens must stay where it
    // was built and not be copied or moved.
    kqScreens::Scoped<kqBubbleInfo> bubble{[this](const kqBubbleInfo& r) { bubbles.push_back(r.text); }};
    kqScreens::Scoped<kqShowPata> tower{[this](const kqShowPata&) { ++towerWnds; }};
};

// Replaces the request to the server by a counter. No answer arrives by itself; a test hands one
// in through updatePataInfo or its sister methods.
class FubenHandlerTest : public playertest::PlayerTest {
protected:
    FubenHandlerTest() {
        // The hook is static and outlives the fixture, while the lambda holds this. The destructor
        // has to clear it, or a later request would write to a destroyed object.
        kqFubenHandler::requestPataInfo = [this] { ++requests; };
    }
    ~FubenHandlerTest() override {
        kqFubenHandler::requestPataInfo = nullptr;
    }
    kqFubenHandler& tower() { return *g_Self->kFubenHandler; }
    void clock(double serverTime) { g_Self->kSeasonHandler->setServerTime(serverTime); }
    // Builds award rows with a score and no other column, which is what the waiting check is
    // tested on.
    static kqCsvRecords scoreRows(std::initializer_list<double> scores) {
        kqCsvRecords rows;
        for (double s : scores) {
            rows.emplace_back();
            rows.back().set("score", s);
        }
        return rows;
    }

    TowerScreens ui;
    int requests = 0;
};

TEST_F(FubenHandlerTest, ClosedHoursTable) {
    // Both ends belong to the closed time: 03:00:00 and 06:00:00 are closed, 02:59:59 and 06:00:01
    // are open.
    const Json table = {{"closeStartTime", "03:00:00"}, {"closeEndTime", "06:00:00"}};
    struct Case {
        int h, m, s;
        bool closed;
    };
    for (const Case& c : {Case{2, 59, 59, false}, {3, 0, 0, true}, {4, 30, 0, true}, {6, 0, 0, true}, {6, 0, 1, false},
                          {23, 59, 59, false}}) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        clock(atTime(c.h, c.m, c.s));
        EXPECT_EQ(kqFubenHandler::isClosedNow(table), c.closed);
        // Reads the tower's own table instead of the one above, so this line fails if the shipped
        // hours move away from 03:00 to 06:00.
        EXPECT_EQ(tower().pataIsopen(), !c.closed) << "the shipped tower table";
    }
    // A table without its hours never closes.
    clock(atTime(4, 0, 0));
    EXPECT_FALSE(kqFubenHandler::isClosedNow(Json::object()));
}

TEST_F(FubenHandlerTest, StaleInfoTable) {
    struct Case {
        const char* name;
        double issued;  // by the server clock
        double now;
        bool stale;
    };
    // Two rules show here. Info issued at 05:00:05 or earlier in the day is stale in these rows,
    // while 05:00:06 is fresh. Fresh info then ages out at 25 hours: 89940 seconds still pass,
    // 90000 do not. Passing 05:00 on the next day does not end it by itself.
    const Case cases[] = {
        {"issued 04:59:00, a minute later", atTime(4, 59, 0), atTime(5, 0, 0), true},
        {"issued 04:00, an hour later", atTime(4, 0, 0), atTime(5, 0, 0), true},
        {"issued 05:00:05", atTime(5, 0, 5), atTime(5, 0, 6), true},
        {"issued 05:00:06, at once", atTime(5, 0, 6), atTime(5, 0, 6), false},
        {"issued 05:00:06, 24 h 59 min later", atTime(5, 0, 6), atTime(5, 0, 6) + 24 * 3600 + 59 * 60, false},
        {"issued 05:00:06, 25 h later", atTime(5, 0, 6), atTime(5, 0, 6) + 25 * 3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock(c.now);
        // The answers carry times TIME_DELT behind the server clock.
        EXPECT_EQ(kqFubenHandler::isStale(c.issued - TIME_DELT), c.stale);
    }
}

TEST_F(FubenHandlerTest, ScoreAwardWaitsTable) {
    const kqCsvRecords rows = scoreRows({300, 500, 900});
    struct Case {
        const char* name;
        Json info;
        bool waits;
    };
    // In the first row 700 reaches 300 and 500 but not 900, and only 300 is taken, so 500 waits.
    // The taken list may come in any order, as the fourth row shows, and a null info means nothing
    // waits.
    const Case cases[] = {
        {"700 with 300 taken: 500 waits", {{"TotalScore", 700}, {"ScoreAwardList", {300}}}, true},
        {"700 with 300 and 500 taken", {{"TotalScore", 700}, {"ScoreAwardList", {300, 500}}}, false},
        {"below the first row", {{"TotalScore", 299}, {"ScoreAwardList", Json::array()}}, false},
        {"all reached and taken", {{"TotalScore", 5000}, {"ScoreAwardList", {900, 500, 300}}}, false},
        {"no info", Json(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kqFubenHandler::scoreAwardWaits(rows, c.info), c.waits);
    }
}

TEST_F(FubenHandlerTest, TheOpenerAsksOnlyForMissingOrStaleInfoAndNeverWhenClosed) {
    tower().onAfterEnterGame();
    // Within the closed hours the opener must stop before it looks at the info: none is held, yet
    // no request goes out and the player gets the closed text.
    clock(atTime(4, 0, 0));
    tower().openPata();
    EXPECT_EQ(requests, 0);
    ASSERT_EQ(ui.bubbles.size(), 1u);
    EXPECT_EQ(ui.bubbles[0], getStringTable(kqFubenHandler::kClosedText));

    clock(atTime(10, 0, 0));
    tower().openPata();  // nothing held
    EXPECT_EQ(requests, 1);
    // Plays the server's answer. LastTm is set TIME_DELT back, so the info counts as issued at
    // 10:00:00, and its arrival brings the window count to 1.
    tower().updatePataInfo(Json{{"LastTm", atTime(10, 0, 0) - TIME_DELT}, {"CurLevel", 1}});
    EXPECT_EQ(ui.towerWnds, 1);
    // The info is held and fresh, so the window opens straight away and the request count stays at
    // 1.
    tower().openPata();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ui.towerWnds, 2);
    // Exactly 25 hours makes the info stale, and 11:00 is outside the closed hours, so a request
    // goes out. No window opens with it: the count is still 2 at the end.
    clock(atTime(10, 0, 0) + 25 * 3600);
    tower().openPata();
    EXPECT_EQ(requests, 2);
    // An empty answer changes nothing.
    tower().updatePataInfo(Json::object());
    EXPECT_EQ(ui.towerWnds, 2);
}

TEST_F(FubenHandlerTest, FightSweepAndDotsTable) {
    struct Case {
        const char* name;
        Json info;
        bool fight, sweep, pass;
    };
    // Fighting needs a floor left and a try left: 3 of 60 with 0 of 3 failures passes, 3 of 3
    // failures does not. The sweep is open with the current floor 3 below the sweep floor 5. The
    // tower counts as passed once CurLevel 61 is beyond MaxLevel 60.
    const Case cases[] = {
        {"floors and tries left", {{"CurLevel", 3}, {"MaxLevel", 60}, {"SaoDangLevel", 5}, {"FailedCount", 0}, {"FailedMaxCount", 3}},
         true, true, false},
        {"no tries left", {{"CurLevel", 3}, {"MaxLevel", 60}, {"SaoDangLevel", 2}, {"FailedCount", 3}, {"FailedMaxCount", 3}},
         false, false, false},
        {"every floor cleared", {{"CurLevel", 61}, {"MaxLevel", 60}, {"SaoDangLevel", 60}, {"FailedCount", 0}, {"FailedMaxCount", 3}},
         false, false, true},
    };
    EXPECT_FALSE(tower().needShowRedNotify()) << "no info";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tower().updateFightPataInfo(c.info);
        EXPECT_EQ(tower().isPataCanFight(), c.fight);
        // The red dot follows the right to fight, not the sweep.
        EXPECT_EQ(tower().hasPataRedNotify(), c.fight);
        EXPECT_EQ(tower().isPataCanSweep(), c.sweep);
        EXPECT_EQ(tower().isPataPass(), c.pass);
    }
    // Puts in a known award table so that the result does not hang on the shipped one: 700 points
    // reach both rows, 300 is taken, and 500 is left to light the dot.
    config->put(kqPataScoreAwardCfg{scoreRows({300, 500})});
    tower().updateScoreinfo(Json{{"TotalScore", 700}, {"ScoreAwardList", {300}}});
    EXPECT_TRUE(tower().getJiFenNotify());
}

TEST_F(FubenHandlerTest, EnemiesBehindADoorComeFromTheEnemyTable) {
    const std::optional<Json> second = tower().getEnemyData(2, 2);
    ASSERT_TRUE(second.has_value());
    // The next line indexes the value as an array, so the test has to stop here if it is something
    // else.
    ASSERT_TRUE(second->is_array());
    EXPECT_EQ((*second)[0]["formationIndex"], 2);
    EXPECT_EQ(second->size(), 5u);
    // Kinds outside 1 to 5 and lineups outside 1 to 3 give an empty optional, so callers have to
    // test the result before using it. The loop below checks the highest lineup of each kind.
    EXPECT_FALSE(tower().getEnemyData(6, 1).has_value()) << "no such kind";
    EXPECT_FALSE(tower().getEnemyData(1, 4).has_value()) << "no such lineup";
    for (int type = 1; type <= 5; ++type)
        EXPECT_TRUE(tower().getEnemyData(type, 3).has_value()) << "three lineups of type " << type;
}

}  // namespace
