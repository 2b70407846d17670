// The science handler: the upgrade test, the science red dot, the formation and partner
// lookups.
#include <gtest/gtest.h>
#include "game/gamecore/city/kqCityTables.hpp"

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// Tests change the player's level and learnt sciences by rewriting the JSON the handler reads,
// then query it, so each answer has to reflect the data as it stands at that moment.
class TechHandlerTest : public playertest::PlayerTest {
protected:
    TechHandlerTest() {
        config->put<kqTechTable>();
        tech(1001, 1, 1, 100, 1);
        tech(1002, 1, 10, 20, 5);
        tech(2001, kTechTypeFormation, 10, 10, 1);
        tech(2003, kTechTypeFormation, 12, 10, 1);
        tech(2005, kTechTypeFormation, 14, 10, 1);
        tech(4001, 4, 20, 10, 1);
        tech(4002, 4, 25, 10, 1);
        tech(4003, 4, 30, 10, 1);
        playerLevel(30);
    }
    // isFormation is derived from type so that the two cannot disagree. A second call with the
    // same id overwrites the first record.
    kqTechRecord& tech(int id, int type, int comeOut, int maxLevel, int interval) {
        kqTechRecord& r = config->edit<kqTechTable>().records[id];
        r.templateId = id;
        r.type = type;
        r.comeOutLevel = comeOut;
        r.maxLevel = maxLevel;
        r.upgradeInterval = interval;
        r.isFormation = type == kTechTypeFormation;
        return r;
    }
    void playerLevel(int level) { data()["BaseInfo"]["Level"] = level; }
    // Replaces the whole ScienceInfo block, so a science left out of the list becomes unlearnt.
    void learnt(std::initializer_list<std::pair<int, int>> sciences) {
        Json list = Json::array();
        for (auto [id, level] : sciences) list.push_back({{"ScienceId", id}, {"Level", level}});
        data()["ScienceInfo"] = {{"FightValue", 0}, {"ScienceInfoList", list}};
    }
    kqTechHandler& techs() { return *g_Self->kTechHandler; }
};

// The answers follow come-out level + current level x interval <= player level: 1002 at level 2
// needs 10 + 2 x 5 = 20. The first formation is the exception, since 10 + 1 gives 11 and yet it
// waits for 15.
TEST_F(TechHandlerTest, AScienceRisesWithThePlayerLevelFromItsComeOutLevel) {
    struct Case {
        const char* name;
        int id, level, playerLevel;
        bool can;
    };
    const Case cases[] = {
        {"the first formation waits for level 15", 2001, 1, 14, false},
        {"and rises at 15", 2001, 1, 15, true},
        {"interval 5 from 10: level 2 at 19", 1002, 2, 19, false},
        {"level 2 at 20", 1002, 2, 20, true},
        {"level 3 at 24", 1002, 3, 24, false},
        {"interval 1: never above the player", 1001, 30, 30, false},
        {"interval 1 below the player", 1001, 29, 30, true},
        {"before its come-out level", 2003, 1, 11, false},
        {"at its highest level", 2005, 10, 90, false},
        {"not learnt", 4003, 0, 90, false},
        {"unknown to the table", 9999, 1, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 0 in a case means no list entry at all, not an entry with level 0.
        if (c.level > 0)
            learnt({{c.id, c.level}});
        else
            learnt({});
        playerLevel(c.playerLevel);
        EXPECT_EQ(techs().canUpgrade(c.id), c.can);
    }
}

// At player level 5, 1001 could rise from 3 (1 + 3 = 4), so the level 6 gate alone keeps the dot
// off. At 30, 2001 could rise but is a formation, and 1001 would need 31.
TEST_F(TechHandlerTest, TheRedDotLightsFromLevel6ForARaisableScienceThatIsNoFormation) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> learnt;
        int playerLevel;
        bool lit;
    };
    const Case cases[] = {
        {"a raisable hero science", {{1001, 3}}, 6, true},
        {"below level 6", {{1001, 3}}, 5, false},
        {"only formations can rise", {{2001, 1}, {1001, 30}}, 30, false},
        {"a science the table lacks", {{9999, 1}}, 30, false},
        {"nothing learnt", {}, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json list = Json::array();
        for (auto [id, level] : c.learnt) list.push_back({{"ScienceId", id}, {"Level", level}});
        data()["ScienceInfo"]["ScienceInfoList"] = list;
        playerLevel(c.playerLevel);
        g_Self->kNotifyHandler->refreshTech();
        EXPECT_EQ(g_Self->kNotifyHandler->getEvent(ENoticeEvent::TechUpgrade), c.lit);
    }
}

TEST_F(TechHandlerTest, AnUpgradeAnswerRecomputesTheRedDot) {
    learnt({{1001, 29}});
    g_Self->kNotifyHandler->refreshTech();
    ASSERT_TRUE(g_Self->kNotifyHandler->getEvent(ENoticeEvent::TechUpgrade));
    // No refreshTech follows, so the answer itself has to update the dot. The single list entry
    // shows that the level was replaced, not appended.
    techs().upgradeScience({{"ScienceId", 1001}, {"Level", 30}});
    EXPECT_FALSE(g_Self->kNotifyHandler->getEvent(ENoticeEvent::TechUpgrade));
    EXPECT_EQ(data()["ScienceInfo"]["ScienceInfoList"].size(), 1u);
}

TEST_F(TechHandlerTest, FormationsSortByLevelThenIdAndPartnersAnswerByPosition) {
    // 2003 stands before 2001 at equal level, so keeping the input order would not pass.
    learnt({{2003, 2}, {2005, 4}, {2001, 2}, {1001, 9}, {4002, 3}});
    std::vector<int> order;
    for (const kqTechRecord* r : techs().sortFormationList()) order.push_back(static_cast<int>(*r->templateId));
    EXPECT_EQ(order, (std::vector<int>{2005, 2001, 2003}));

    // Positions count from 1 among the type 4 sciences: 2 is 4002, and 3 is 4003, unlearnt but
    // with its come-out level 30. Positions 0 and 4 match none and answer 0.
    EXPECT_EQ(techs().getParterTechLevelByPos(2), 3);
    EXPECT_TRUE(techs().parterEnableByPos(2));
    EXPECT_FALSE(techs().parterEnableByPos(3));
    EXPECT_EQ(techs().getParterTechLevelByPos(4), 0);
    EXPECT_EQ(techs().getParterTechOpenLevel(3), 30);
    EXPECT_EQ(techs().getParterTechOpenLevel(0), 0);
}

TEST_F(TechHandlerTest, TheListOfATypeShowsRaisableThenOtherLearntThenUnlearnt) {
    playerLevel(20);
    // 1001 cannot pass the player; 1002 reaches 2 x 5 + 10.
    learnt({{1001, 20}, {1002, 2}});
    EXPECT_EQ(techs().getTechList(1), (std::vector<int>{1002, 1001}));
    // Now 1001 needs 6 and can rise, while 1002 needs 10 + 3 x 5 = 25 against player level 20, so
    // the order turns round.
    learnt({{1002, 3}, {1001, 5}});
    EXPECT_EQ(techs().getTechList(1), (std::vector<int>{1001, 1002}));
    learnt({{1002, 3}});
    EXPECT_EQ(techs().getTechList(1), (std::vector<int>{1002, 1001}));
    // The come-out level must match exactly: 4001 (20) and 4003 (30) stay out, and the new science
    // is offered at level 1.
    EXPECT_EQ(techs().getNewTechList(25), Json::parse(R"([{"ScienceId": 4002, "Level": 1}])"));
}

TEST_F(TechHandlerTest, WithoutScienceInfoNothingIsLearnt) {
    // The key is gone altogether, unlike after learnt({}), and the type list falls back to the
    // table's ids in ascending order.
    data().erase("ScienceInfo");
    EXPECT_FALSE(techs().canUpgrade(1001));
    EXPECT_FALSE(techs().hasTechCanUpgrade());
    EXPECT_TRUE(techs().sortFormationList().empty());
    EXPECT_EQ(techs().getParterTechLevelByTechId(4001), 0);
    EXPECT_EQ(techs().getTechList(4), (std::vector<int>{4001, 4002, 4003}));
}

}  // namespace
