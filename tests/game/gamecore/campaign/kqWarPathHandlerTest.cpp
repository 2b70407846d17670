// Campaign progress over a small force table: stars read from the game data, the open forces,
// the current level, the star-award boxes and the campaign red dot.
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"

namespace {

using playertest::Json;
using namespace ELevelMode;

// Fixture for a level 30 player with empty campaign records. Tests put level records into the game
// data with held() and then call enter(), which makes the handler work out open forces, current
// level, boxes and red dot from them. Wins and taken boxes instead go through the handler's own
// methods, which keep those values up to date without entering again.
class WarPathHandlerTest : public playertest::PlayerTest {
protected:
    WarPathHandlerTest() {
        // Three forces; force 2 opens at level 10, force 3 at level 20; star-award tables for
        // forces 1 and 2 only.
        config->put<kqForceTable>();
        // The record's own id is set along with its map key. Level 30 passes all three opening
        // levels, so only tests that lower the player's level meet this limit.
        for (auto [id, login] : {std::pair{1, 1}, {2, 10}, {3, 20}}) {
            rvForceRecord& r = config->edit<kqForceTable>().records[id];
            r.id = id;
            r.loginLevel = login;
        }
        kqForceStarAwardTable& stars = config->edit<kqForceStarAwardTable>();
        // Force 3 can be opened but has no boxes, which lets a test tell the two limits apart.
        stars.maxForceId = 3;
        for (int id : {1, 2}) stars.forceStarAwards[id] = std::make_shared<const Json>(Json::object());
        data()["BaseInfo"]["Level"] = 30;
        data()["GameLevelInfo"] = Json::object();
        enter();
    }
    kqWarPathHandler& campaign() { return *g_Self->kWarPathHandler; }
    kqLevelMode& mode(int m) { return *campaign().mode(m); }
    // Records written by hand after this call are not yet in the derived values, so tests call it
    // again after changing them.
    void enter() { campaign().onAfterEnterGame(); }
    // Reads the flag the notify handler holds, not the campaign's own answer, so it also shows
    // whether the campaign passed its result on.
    bool redDot() const { return g_Self->kNotifyHandler->getEvent(ENoticeEvent::ForceAward); }
    // A level record in the game data, as the server sends it.
    void held(int m, int force, int level, int stars) { campaigntest::holdLevel(data()["GameLevelInfo"], m, force, level, stars); }
};

TEST_F(WarPathHandlerTest, ForceStarsAndBoxesTable) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::pair<int, int>> stars;  // level id, stars (force 1)
        std::pair<int, int> count;
        int firstBox;  // the box waiting first
    };
    // A count is the stars earned and the most that can be earned. Normal and elite count stages
    // 3, 6, 9, 12 and 15, so 5 x 3 = 15; nightmare has a maximum of 6. In the second case 10001
    // and 10002 hold 3 stars each, yet only the 1 star of 10003 counts, which is short of box 5.
    const Case cases[] = {
        {"normal: stages 3 and 6", ELevelMode_Normal, {{10003, 3}, {10006, 2}}, {5, 15}, 5},
        {"normal: the other stages add nothing", ELevelMode_Normal, {{10001, 3}, {10002, 3}, {10003, 1}}, {1, 15}, 0},
        {"nightmare: stage 9 alone", ELevelMode_Nightmare, {{10009, 3}}, {3, 6}, 1},
        {"elite: stages 3 to 15 full", ELevelMode_Elite,
         {{10003, 3}, {10006, 3}, {10009, 3}, {10012, 3}, {10015, 3}}, {15, 15}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty records; otherwise stars and taken boxes of the case before
        // would add to it.
        data()["GameLevelInfo"] = Json::object();
        for (auto [level, stars] : c.stars) held(c.mode, 1, level, stars);
        enter();
        EXPECT_EQ(campaign().getForceStarCount(c.mode, 1), c.count);
        EXPECT_EQ(campaign().hasAvailableForceAward(c.mode, 1), c.firstBox > 0);
        if (!c.firstBox) continue;
        EXPECT_TRUE(redDot());
        campaign().setForceAwardObtained(c.mode, 1, c.firstBox);
        EXPECT_TRUE(campaign().isGetForceAward(c.mode, 1, c.firstBox));
        // With box 5 taken, the next normal or elite box needs 10 stars, so only the case with 15
        // still has one waiting. The nightmare case has 3 stars and its next box needs 4.
        EXPECT_EQ(campaign().hasAvailableForceAward(c.mode, 1), c.count.first >= 10) << "the next box";
    }
}

TEST_F(WarPathHandlerTest, ABoxOfAForceWithoutAStarAwardTableIsDropped) {
    // Force 3 has no star-award table, so the call has nothing to mark. It must not create an
    // entry either, which the count of 0 checks.
    campaign().setForceAwardObtained(ELevelMode_Normal, 3, 5);
    EXPECT_FALSE(campaign().isGetForceAward(ELevelMode_Normal, 3, 5));
    EXPECT_EQ(mode(ELevelMode_Normal).forceStarAwards().count(3), 0u);
    // The boxes a server record marks taken come back on entering; thresholds by mode.
    data()["GameLevelInfo"]["ForceRecordList"] =
        Json::parse(R"([{"ForceId": 1, "NightmareForceRecord": {"StarAwardList": [{"StarCount": 4, "ObtainFlag": 1},
                                                                                  {"StarCount": 6, "ObtainFlag": 0}]}}])");
    enter();
    // Nightmare boxes stand at 1, 4 and 6 stars. The server record names only 4 and 6, but box 1
    // is there too: the handler lays out the boxes by mode and then copies the taken flags onto
    // them.
    const auto& boxes = mode(ELevelMode_Nightmare).forceStarAwards().at(1);
    EXPECT_EQ(boxes[0].StarCount, 1);
    EXPECT_EQ(boxes[1].ObtainFlag, 1);
    EXPECT_EQ(boxes[2].ObtainFlag, 0);
}

TEST_F(WarPathHandlerTest, RecordingWinsTable) {
    struct Case {
        const char* name;
        int mode, force, level, stars;
        Json expected;  // the stored level record
    };
    // The rows run in order on the same records and are not reset between them. The three wins on
    // 20001 go from 2 stars to 3 and stay at 3 after a 1-star win, so moving a row changes what
    // the later ones should find. Normal records carry no fight counters; elite allows 3 fights
    // and nightmare 1, and the first win already uses one.
    const Case cases[] = {
        {"a first normal win", ELevelMode_Normal, 2, 20001, 2, {{"LevelId", 20001}, {"ObtainStar", 2}}},
        {"a first elite win counts the fight", ELevelMode_Elite, 1, 10003, 3,
         {{"LevelId", 10003}, {"ObtainStar", 3}, {"Count", 1}, {"MaxCount", 3}, {"RefreshCount", 0}}},
        {"a first nightmare win", ELevelMode_Nightmare, 1, 10009, 1,
         {{"LevelId", 10009}, {"ObtainStar", 1}, {"Count", 1}, {"MaxCount", 1}, {"RefreshCount", 0}}},
        {"a better second win raises the stars", ELevelMode_Normal, 2, 20001, 3, {{"LevelId", 20001}, {"ObtainStar", 3}}},
        {"a worse second win keeps them", ELevelMode_Normal, 2, 20001, 1, {{"LevelId", 20001}, {"ObtainStar", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        campaign().updateLevelStar(c.mode, c.force, c.level, c.stars);
        const Json* record = campaign().getLevelInfo(c.mode, c.force, c.level);
        ASSERT_NE(record, nullptr);
        // The whole record is compared, so an extra field fails the case as well as a wrong one.
        EXPECT_EQ(*record, c.expected);
    }
    // Force 2's record was made with all three mode records; only normal holds a level.
    const Json& force2 = data()["GameLevelInfo"]["ForceRecordList"][0];
    // Force 2 is at index 0 because the first row won there; entries are in the order they were
    // made, not by force id.
    EXPECT_EQ(force2["ForceId"], 2);
    EXPECT_EQ(force2["EliteForceRecord"]["ForceLevelList"], Json::array());
    EXPECT_EQ(force2["NightmareForceRecord"]["ForceLevelList"], Json::array());
}

TEST_F(WarPathHandlerTest, AWorseWinChangesNothingDerived) {
    held(ELevelMode_Normal, 1, 10001, 3);
    enter();
    // Raises 10002 from nothing to 3 stars, which gives the weaker win below something to fall
    // short of.
    campaign().updateLevelStar(ELevelMode_Normal, 1, 10002, 3);
    kqLevelMode& normal = mode(ELevelMode_Normal);
    // Something derived set by hand stays, since a lower count recomputes nothing.
    normal.setCurLevelId(10009);
    campaign().updateLevelStar(ELevelMode_Normal, 1, 10002, 1);
    // Working the value out again would give 10003, the first stage without a star, so 10009
    // proves that the 1-star win was ignored.
    EXPECT_EQ(normal.curLevelId(), 10009);
    EXPECT_EQ(campaign().getLevelStar(ELevelMode_Normal, 1, 10002), 3);
}

TEST_F(WarPathHandlerTest, OpenForcesAndCurrentLevelTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> normalStars;  // level, stars
        int level;                                     // the player's
        int curForce, curLevel;
        std::vector<std::pair<int, bool>> enterable;   // normal force, may enter
    };
    std::vector<std::pair<int, int>> allOfForce1;
    // A level id is the force times 10000 plus the stage, with 15 normal stages to a force. So
    // 30015 is stage 15 of force 3, and dividing by 10000 gives the force back.
    for (int s = 1; s <= 15; ++s) allOfForce1.push_back({10000 + s, 1});
    std::vector<std::pair<int, int>> force3Done = {{30001, 1}, {30015, 1}};
    // The current level is the first stage without a star: with 30001 and 30015 won it is 30002.
    // The player's level does not move the current force: at level 9 force 2 is still current, but
    // it may not be entered because it opens at level 10.
    const Case cases[] = {
        {"nothing won", {}, 30, 1, 10001, {{1, true}, {2, false}}},
        {"stages 1 and 2 won", {{10001, 3}, {10002, 1}}, 30, 1, 10003, {{1, true}, {2, false}}},
        {"every stage of force 1: force 2 opens", allOfForce1, 30, 2, 20001, {{2, true}, {3, false}}},
        {"force 2 open but the player is below its level", allOfForce1, 9, 2, 20001, {{2, false}}},
        {"the highest force done opens no further force", force3Done, 30, 3, 30002, {{3, true}, {4, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data()["GameLevelInfo"] = Json::object();
        data()["BaseInfo"]["Level"] = c.level;
        for (auto [level, stars] : c.normalStars) held(ELevelMode_Normal, level / 10000, level, stars);
        enter();
        EXPECT_EQ(mode(ELevelMode_Normal).curForceId(), c.curForce);
        EXPECT_EQ(mode(ELevelMode_Normal).curLevelId(), c.curLevel);
        for (auto [force, may] : c.enterable) EXPECT_EQ(campaign().isVisibleForce(ELevelMode_Normal, force), may) << force;
    }
    // A level past the current one may not be entered.
    EXPECT_TRUE(campaign().isVisibleLevel(ELevelMode_Normal, 3, 30002));
    // These checks use the state left by the last case, where 30002 is current. A case added after
    // it would change their result.
    EXPECT_FALSE(campaign().isVisibleLevel(ELevelMode_Normal, 3, 30003));
}

TEST_F(WarPathHandlerTest, AForceWhoseEveryStageHasAStarHasItsLastStageCurrent) {
    // The last force of the table: nothing opens past it.
    config->edit<kqForceStarAwardTable>().maxForceId = 1;
    // These five are the elite stages that count. With a star on each there is no unstarred stage
    // to pick, so the last one, 10015, stays current instead of nothing.
    for (int stage : {3, 6, 9, 12, 15}) held(ELevelMode_Elite, 1, 10000 + stage, 2);
    enter();
    EXPECT_EQ(mode(ELevelMode_Elite).curForceId(), 1);
    EXPECT_EQ(mode(ELevelMode_Elite).curLevelId(), 10015);
}

TEST_F(WarPathHandlerTest, EliteAndNightmareForcesWaitForTheModeBelow) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int>> stars;  // mode, level, stars
        bool elite1, nightmare1;
    };
    // Elite force 1 needs the last normal stage of both force 1 and force 2; either alone is not
    // enough. Nightmare force 1 stays shut until elite wins are added, here 10015 and 30015.
    const Case cases[] = {
        {"nothing", {}, false, false},
        {"10015 alone", {{ELevelMode_Normal, 10015, 1}}, false, false},
        {"20015 alone", {{ELevelMode_Normal, 20015, 1}}, false, false},
        {"10015 and 20015", {{ELevelMode_Normal, 10015, 1}, {ELevelMode_Normal, 20015, 1}}, true, false},
        {"and elite 10015 and 30015",
         {{ELevelMode_Normal, 10015, 1}, {ELevelMode_Normal, 20015, 1}, {ELevelMode_Elite, 10015, 1}, {ELevelMode_Elite, 30015, 1}},
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data()["GameLevelInfo"] = Json::object();
        for (auto [m, level, stars] : c.stars) held(m, level / 10000, level, stars);
        enter();
        // Force 1 is among elite's visible forces in every case, even where it may not be entered.
        // The set alone is therefore not a permission; isVisibleForce also applies the condition
        // on the mode below.
        EXPECT_TRUE(mode(ELevelMode_Elite).visibleForces().count(1));
        EXPECT_EQ(campaign().isVisibleForce(ELevelMode_Elite, 1), c.elite1);
        EXPECT_EQ(campaign().isVisibleForce(ELevelMode_Nightmare, 1), c.nightmare1);
    }
}

TEST_F(WarPathHandlerTest, TheRedDotFollowsStarsAndBoxesButNotSweeps) {
    // 3 stars on stage 3 are short of box 5. The 2 from stage 6 make exactly 5, and once that box
    // is taken the next waits for 10, so the dot goes out.
    held(ELevelMode_Normal, 1, 10003, 3);
    enter();
    EXPECT_FALSE(redDot());
    // The win that completes box 5 lights the dot in the same handling.
    campaign().updateLevelStar(ELevelMode_Normal, 1, 10006, 2);
    EXPECT_TRUE(redDot());
    campaign().setForceAwardObtained(ELevelMode_Normal, 1, 5);
    EXPECT_FALSE(redDot());
    // An elite sweep answer changes the counters, not the dot.
    campaign().updateLevelStar(ELevelMode_Elite, 1, 10003, 3);
    // Put out by hand so that a dot lit by the sweep answer would show.
    g_Self->kNotifyHandler->setEvent(ENoticeEvent::ForceAward, false);
    campaign().ResetEliteLevel(1, Json{{"LevelId", 10003}, {"Count", 2}, {"RefreshCount", 1}}, ELevelMode_Elite);
    ASSERT_NE(campaign().getLevelInfo(ELevelMode_Elite, 1, 10003), nullptr);
    EXPECT_EQ((*campaign().getLevelInfo(ELevelMode_Elite, 1, 10003))["Count"], 2);
    EXPECT_FALSE(redDot());
    // Only the nightmare mode has a box waiting.
    campaign().updateLevelStar(ELevelMode_Nightmare, 1, 10009, 1);
    EXPECT_FALSE(mode(ELevelMode_Normal).hasAvailableAward());
    EXPECT_TRUE(campaign().hasAvailableAward());
}

TEST_F(WarPathHandlerTest, MissingRecordsReadAsNothing) {
    data()["GameLevelInfo"] = Json::parse(R"({"ForceRecordList": [{"ForceId": 1, "ForceRecord": "x"},
                                                                  {"ForceId": 2, "ForceRecord": {"ForceLevelList": 3}}]})");
    // Entering must cope with a string where a record belongs and a number where a level list
    // belongs.
    enter();
    EXPECT_EQ(campaign().getLevelStar(ELevelMode_Normal, 1, 10001), 0);
    EXPECT_EQ(campaign().getLevelStar(ELevelMode_Normal, 2, 20001), 0);
    EXPECT_EQ(campaign().getLevelStar(ELevelMode_Elite, 5, 50001), 0);
    // An unknown mode reads as no stars, just as a force without an entry does.
    EXPECT_EQ(campaign().getLevelStar(99, 1, 10001), 0);
    // The entry exists but holds a string, so the answer is null and callers never get something
    // that is no record.
    EXPECT_EQ(campaign().getForceRecordInfo(ELevelMode_Normal, 1), nullptr);
    EXPECT_EQ(campaign().getLevelInfo(ELevelMode_Elite, 3, 30003), nullptr);
    EXPECT_FALSE(campaign().isGetForceAward(ELevelMode_Normal, 1, 5));
    // A reset for something that is no record, or for a level not held, changes nothing.
    const Json before = data()["GameLevelInfo"];
    campaign().ResetEliteLevel(1, Json("x"), ELevelMode_Elite);
    campaign().ResetEliteLevel(1, Json{{"LevelId", 10003}, {"Count", 1}}, ELevelMode_Elite);
    EXPECT_EQ(data()["GameLevelInfo"], before);
    // A win on a force whose record lacks the mode's record stores nothing.
    campaign().updateLevelStar(ELevelMode_Elite, 1, 10003, 3);
    EXPECT_EQ(data()["GameLevelInfo"], before);
}

TEST_F(WarPathHandlerTest, TheDailyRefreshRecomputesWhatTheCampaignDerives) {
    held(ELevelMode_Normal, 1, 10003, 3);
    held(ELevelMode_Normal, 1, 10006, 2);
    enter();
    campaign().setForceAwardObtained(ELevelMode_Normal, 1, 5);
    // Stages 3 and 6 are won but stage 1 is not, so the current level is still the first.
    EXPECT_EQ(mode(ELevelMode_Normal).curLevelId(), 10001);
    // The new day's records: every stage of force 1 won, box 5 not taken on the server.
    Json records = Json::array();
    Json levels = Json::array();
    for (int s = 1; s <= 15; ++s) levels.push_back({{"LevelId", 10000 + s}, {"ObtainStar", 1}});
    // No star-award list is included, so box 5 counts as not taken even though it was marked taken
    // above.
    records.push_back({{"ForceId", 1}, {"ForceRecord", {{"ForceLevelList", levels}}}});
    // enter() is not called after this: the refresh itself has to make the campaign work out its
    // values again, or the old force, level and taken box would remain.
    g_Self->kNotifyHandler->refreshGameData(Json{{"GameLevelInfo", {{"ForceRecordList", records}}}});
    EXPECT_EQ(mode(ELevelMode_Normal).curForceId(), 2);
    EXPECT_EQ(mode(ELevelMode_Normal).curLevelId(), 20001);
    EXPECT_TRUE(mode(ELevelMode_Normal).visibleForces().count(2));
    EXPECT_FALSE(campaign().isGetForceAward(ELevelMode_Normal, 1, 5));
    // One star on each of stages 3, 6, 9, 12 and 15 makes 5, enough for box 5, which is open
    // again.
    EXPECT_TRUE(redDot());
}

}  // namespace
