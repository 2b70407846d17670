// The hero-trial handler over a small VIP table and trial table: which trials are open, tries
// left, stars and enemies, the lineup of each trial type, freshness and the answers' records.
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// Fixture that gives the handler a VIP table, one configured trial and a counter in place of the
// real info request. Tests write the player's trial info straight into the game data with hold(),
// or pass it through the handler's own update methods, and then read the handler's answers. Trials
// 2 to 4 have no configuration, so what is asked of them rests on the held info and the VIP table
// alone.
class HeroTrialHandlerTest : public playertest::PlayerTest {
protected:
    HeroTrialHandlerTest() {
        config->put<kqVipLevelDescTable>();
        // Tries allowed for each VIP level: 3 at VIP 0 and 5 at VIP 2. The handler subtracts
        // CombatCount from this, so one fight at VIP 0 leaves 2.
        config->edit<kqVipLevelDescTable>().records[0].maxheroTrialTimes = 3;
        config->edit<kqVipLevelDescTable>().records[2].maxheroTrialTimes = 5;
        data()["BaseInfo"]["VipLevel"] = 0;
        // Trial 1, level 2 has two candidate enemy lists.
        config->put(kqHeroTrialCfg{std::make_shared<const Json>(Json::parse(R"([
            {"heroTrialType": 1, "trialLevelInfo": [
                {"trialLevel": 1, "npcInfo": [{"rand": 100, "npcList": [{"formationIndex": 1, "templateId": 11}]}]},
                {"trialLevel": 2, "npcInfo": [{"rand": 50, "npcList": [{"formationIndex": 2, "templateId": 21}]},
                                               {"rand": 50, "npcList": [{"formationIndex": 3, "templateId": 22}]}]}]}])"))});
        // The hook is static and the lambda captures this fixture, so the destructor has to clear
        // it. Otherwise a later call would reach a destroyed object.
        kqHeroTrialHandler::requestHeroTrialInfo = [this] { ++requests; };
    }
    ~HeroTrialHandlerTest() override { kqHeroTrialHandler::requestHeroTrialInfo = nullptr; }
    kqHeroTrialHandler& trials() { return *g_Self->kHerotrialHandler; }
    // Replaces the whole info, so nothing from an earlier hold() stays. The handler needs no call
    // afterwards; its getters see the new list at once.
    void hold(const char* list) {
        data()["HeroTrialInfo"] = {{"LastUpdateTm", 0}, {"HeroTrialList", Json::parse(list)}};
    }
    int requests = 0;
};

TEST_F(HeroTrialHandlerTest, OpenTrialsTriesStarsAndEnemiesTable) {
    hold(R"([{"HeroTrialType": 1, "CombatCount": 1, "HeroTrialLevelList": [{"Level": 1, "StartCount": 3, "EnemyIndex": 1},
                                                                           {"Level": 2, "StartCount": 2, "EnemyIndex": 2}]},
             {"HeroTrialType": 3, "CombatCount": 3, "HeroTrialLevelList": []}])");
    struct Case {
        int type;
        bool open;
        int left;
    };
    // Being listed is what opens a trial, not having tries left: type 3 has used 3 of 3 and is
    // still open with 0 left. Types 2 and 4 are not listed, so they are closed but still report
    // the full 3.
    for (const Case& c : {Case{1, true, 2}, {2, false, 3}, {3, true, 0}, {4, false, 3}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(trials().isCurHeroTrialOpen(c.type), c.open);
        EXPECT_EQ(trials().getLeftTrialNumByType(c.type), c.left);
    }
    struct Level {
        int type, level, stars, enemyIndex;
    };
    // Level 3 of trial 1 and all of trial 2 have no record. They read as 0 stars and fall back to
    // enemy index 1, not 0.
    for (const Level& l : {Level{1, 1, 3, 1}, {1, 2, 2, 2}, {1, 3, 0, 1}, {2, 1, 0, 1}}) {
        SCOPED_TRACE(std::to_string(l.type) + "/" + std::to_string(l.level));
        EXPECT_EQ(trials().getTrialStars(l.type, l.level), l.stars);
        EXPECT_EQ(trials().getEnemyIndex(l.type, l.level), l.enemyIndex);
    }
    // The level's chosen enemy list is the one the embattle window shows.
    trials().setEnemyData(1, 2);
    // setEnemyData also remembers the trial type. Enemy indexes count from 1: level 2 holds
    // EnemyIndex 2, which picks the second npcInfo entry, the one with template 22.
    EXPECT_EQ(trials().trialType(), 1);
    EXPECT_EQ(trials().getEnemyData(), Json::parse(R"([{"formationIndex": 3, "templateId": 22}])"));
    // Level 7 is not configured. The enemies become an empty array, so those of the earlier call
    // do not linger.
    trials().setEnemyData(1, 7);
    EXPECT_EQ(trials().getEnemyData(), Json::array());
}

TEST_F(HeroTrialHandlerTest, TheRedDotNeedsATryLeftOnAnOpenTrial) {
    EXPECT_FALSE(trials().hasHeroTrialRedNotify()) << "no info";
    // Both trials have used 3 fights. At VIP 0 that leaves 3 - 3 = 0 tries and no dot; at VIP 2 it
    // leaves 5 - 3 = 2, and the dot shows without the info being sent again.
    hold(R"([{"HeroTrialType": 1, "CombatCount": 3}, {"HeroTrialType": 2, "CombatCount": 3}])");
    EXPECT_FALSE(trials().hasHeroTrialRedNotify());
    data()["BaseInfo"]["VipLevel"] = 2;
    EXPECT_TRUE(trials().hasHeroTrialRedNotify());
}

TEST_F(HeroTrialHandlerTest, EachTrialTypeKeepsItsOwnLineup) {
    struct Case {
        int type;
        const char* suffix;
        int limit;
    };
    // The number in the key is not the trial type: types 1 to 4 map to 2, 4, 5 and 6. Lineups are
    // stored under these keys, so changing one would cut players off from what they saved.
    for (const Case& c : {Case{1, "_kqHeroTrial2formation", E_Formation_Limite::E_WOMAN},
                          {2, "_kqHeroTrial4formation", E_Formation_Limite::E_Magic},
                          {3, "_kqHeroTrial5formation", E_Formation_Limite::E_Physic},
                          {4, "_kqHeroTrial6formation", E_Formation_Limite::E_Strongest}}) {
        SCOPED_TRACE(c.type);
        trials().setCurFormation(c.type);
        // Stops the test here on a null lineup, since the next lines dereference it.
        ASSERT_NE(trials().curHeroTrialFormation(), nullptr);
        EXPECT_EQ(trials().curHeroTrialFormation()->suffix(), c.suffix);
        EXPECT_EQ(trials().curHeroTrialFormation()->E_Formation_Limite, c.limit);
    }
}

TEST_F(HeroTrialHandlerTest, InfoIsAskedForWhenMissingOrIssuedBeforeTheDailyReset) {
    // A whole number of days, so the hours added below are times of day. The reset lies somewhere
    // between 04:00 and 09:00: at 10:00 an info from 04:00 is stale and one from 09:00 is still
    // good.
    const double day = 20000 * 86400.0;
    trials().onAfterEnterGame();
    trials().openHeroTrial();
    EXPECT_EQ(requests, 1) << "no info held";
    // Issued at 04:00 by the server clock: asked for again at every opening.
    g_Self->kSeasonHandler->setServerTime(day + 10 * 3600);
    // TIME_DELT is taken off because LastUpdateTm is not in the server clock's terms; the
    // handler's reading has to add it back for the hours to match.
    trials().updateHeroTrialInfo(Json{{"LastUpdateTm", day + 4 * 3600 - TIME_DELT}, {"HeroTrialList", Json::array()}});
    trials().openHeroTrial();
    EXPECT_EQ(requests, 2);
    trials().updateHeroTrialInfo(Json{{"LastUpdateTm", day + 9 * 3600 - TIME_DELT}, {"HeroTrialList", Json::array()}});
    trials().openHeroTrial();
    EXPECT_EQ(requests, 2);
    // The enter-game info's time, or the server time without one.
    data()["HeroTrialInfo"] = Json::object();
    // The last update set 09:00, so reading 10:00 below shows that entering the game sets the time
    // anew.
    trials().onAfterEnterGame();
    EXPECT_NEAR(trials().lastUpdateTime(), day + 10 * 3600, 1);
}

TEST_F(HeroTrialHandlerTest, AResultForATrialNotListedChangesNoRecord) {
    hold(R"([{"HeroTrialType": 1, "CombatCount": 0}])");
    // A copy, not a reference; a reference would compare the data with itself.
    const Json before = data()["HeroTrialInfo"];
    // Type 2 is not in the list, so its result is dropped and no entry is appended. The result for
    // type 1 below is written into its existing entry, and the list keeps its size of 1.
    trials().HeroTrialFightResult_Ack(Json{{"HeroTrial", {{"HeroTrialType", 2}, {"CombatCount", 1}}}});
    EXPECT_EQ(data()["HeroTrialInfo"], before);
    trials().HeroTrialFightResult_Ack(Json{{"HeroTrial", {{"HeroTrialType", 1}, {"CombatCount", 1}}}});
    EXPECT_EQ(data()["HeroTrialInfo"]["HeroTrialList"][0]["CombatCount"], 1);
    EXPECT_EQ(data()["HeroTrialInfo"]["HeroTrialList"].size(), 1u);
}

}  // namespace
