// The arena handler: whether a challenge is possible now, when an opened arena asks again, and
// the device's defence lineup kept in step with the server's.
#include "game/gamecore/arena/kqArenaHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// What the arena handler asks the screens for: bubbles and the arena window.
struct ArenaScreens {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    // Texts are kept in the order shown, so a test can check both how many came and what the last
    // one said.
    std::vector<std::string> bubbles;
    int windows = 0;
    kqScreens::Scoped<kqBubbleInfo> bubble{[this](const kqBubbleInfo& r) { bubbles.push_back(r.text); }};
    kqScreens::Scoped<kqShowArena> arena{[this](const kqShowArena&) { ++windows; }};
};

// The fixture replaces the handler's two server requests with recorders, so the tests see what
// would be sent and supply the answers themselves. Six heroes are owned, one more than the five a
// defence places.
class ArenaHandlerTest : public playertest::PlayerTest {
protected:
    ArenaHandlerTest() {
        // These hooks are static members shared by every arena handler, and they capture this
        // fixture.
        kqArenaHandler::requestArenaInfo = [this] { ++infoRequests; };
        kqArenaHandler::requestSaveFormation = [this](int id, const Json& layOut) { saves.push_back({id, layOut}); };
        // Ownership is judged against this list, so a lineup may use 1001 to 1006 while 2999
        // counts as not owned. Only 1001 carries the full set of values, for the test that copies
        // them into the held defence.
        data()["HeroList"]["HeroDataList"] = Json::parse(R"([
            {"TemplateId": 1001, "Level": 10, "FightValue": 900, "Star": 2, "Quality": 3},
            {"TemplateId": 1002, "Level": 11}, {"TemplateId": 1003, "Level": 12}, {"TemplateId": 1004, "Level": 13},
            {"TemplateId": 1005, "Level": 14}, {"TemplateId": 1006, "Level": 15}])");
        // Runs after the heroes are in place, as it would once the player's data has arrived.
        arena().onAfterEnterGame();
    }
    // The hooks outlive the fixture. Left set, they would call into a destroyed object from a
    // later test.
    ~ArenaHandlerTest() override {
        kqArenaHandler::requestArenaInfo = nullptr;
        kqArenaHandler::requestSaveFormation = nullptr;
    }
    kqArenaHandler& arena() { return *g_Self->kArenaHandler; }
    kqArenaShieldFormation& defence() { return *arena().curShieldFormation(); }
    // The envelope of a server answer: result 0 and the data under RetData. Some updates take this
    // whole envelope, others just the inner part.
    static Json info(Json parts) { return Json{{"Ret", 0}, {"RetData", std::move(parts)}}; }

    ArenaScreens ui;
    int infoRequests = 0;
    std::vector<std::pair<int, Json>> saves;
};

TEST_F(ArenaHandlerTest, ChallengeTable) {
    const double now = 1800000000;
    g_Self->kSeasonHandler->setServerTime(now);
    struct Case {
        const char* name;
        // Empty means that the server's counts never arrived, which is a different state from
        // counts of zero.
        std::optional<Json> combat;
        bool can;
    };
    // The latest fight time that is already cooled down at now, with both TIME_DELT and the limit
    // taken off. One second later is still too soon, so the bound is inclusive.
    const double cooled = now - TIME_DELT - ARENACOMBAT_TM_LIMIT;
    // A challenge needs both a count below the maximum and a finished cool-down. In the last row 6
    // of 8 is allowed, so the maximum comes from the server's data and not from a constant.
    const Case cases[] = {
        {"no counts held", std::nullopt, false},
        {"the cool-down ends this second", Json{{"CombatCount", 2}, {"MaxCombatCount", 5}, {"LastCombatTm", cooled}}, true},
        {"one second before", Json{{"CombatCount", 2}, {"MaxCombatCount", 5}, {"LastCombatTm", cooled + 1}}, false},
        {"every challenge used", Json{{"CombatCount", 5}, {"MaxCombatCount", 5}, {"LastCombatTm", 0}}, false},
        {"more allowed than the constant", Json{{"CombatCount", 6}, {"MaxCombatCount", 8}, {"LastCombatTm", 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the counts of the row before, so each row starts from nothing held.
        arena().init();
        if (c.combat) arena().updateArenaCombatData(*c.combat);
        // The clock runs on by the frame the check is made in; pin it.
        g_Self->kSeasonHandler->setServerTime(now);
        EXPECT_EQ(arena().isCanChallenge(), c.can);
    }
}

TEST_F(ArenaHandlerTest, TheFreeChallengeDotFollowsTheTestEveryFrame) {
    g_Self->kSeasonHandler->setServerTime(1800000000);
    arena().updateArenaCombatData(Json{{"CombatCount", 0}, {"MaxCombatCount", 5}, {"LastCombatTm", 0}});
    // One frame with no time passing. The dot is recomputed there and not when the counts arrive,
    // so a test must run a frame before reading the flag.
    g_Self->kNotifyHandler->update(0);
    EXPECT_TRUE(g_Self->kNotifyHandler->getEvent(ENoticeEvent::ArenaFreeChallenge));
    arena().updateArenaCombatData(Json{{"CombatCount", 5}, {"MaxCombatCount", 5}, {"LastCombatTm", 0}});
    g_Self->kNotifyHandler->update(0);
    EXPECT_FALSE(g_Self->kNotifyHandler->getEvent(ENoticeEvent::ArenaFreeChallenge));
}

TEST_F(ArenaHandlerTest, AnOpenedArenaAsksAgainAfterFiveMinutes) {
    // Openings before the first answer show no window: they only ask, and the window waits for
    // data.
    arena().openArenaWnd();
    arena().openArenaWnd();
    EXPECT_EQ(infoRequests, 2) << "before the first answer every opening asks";
    EXPECT_EQ(ui.windows, 0);
    arena().updateArenaData(info({{"ArenaBaseInfo", {{"Rank", 9}}}}));
    // Shows the window without sending another request.
    arena().openArenaWndFirst();
    EXPECT_EQ(ui.windows, 1);
    // One second short of the 300 at which the data counts as old, so the held data is shown and
    // nothing is asked.
    h.stepSeconds(299);
    arena().openArenaWnd();
    EXPECT_EQ(infoRequests, 2);
    EXPECT_EQ(ui.windows, 2);
    // Exactly 300 seconds since the answer is enough to ask again.
    h.stepSeconds(1);
    arena().openArenaWnd();
    EXPECT_EQ(infoRequests, 3);
    EXPECT_EQ(ui.windows, 3) << "the window still opens at once";
}

TEST_F(ArenaHandlerTest, TheServersDefenceFillsTheDeviceLineupTable) {
    struct Case {
        const char* name;
        const char* heroList;
        // Places are counted from 1 and slots from 0, so place 9 is slots[8].
        std::array<int, 12> slots;
    };
    // Row one is filled in the order of the answer: 1001 at place 9 comes first and is kept, while
    // the sixth entry, place 5, is left out. Row two starts from that result: unowned 2999 clears
    // place 3, and places the answer does not mention keep their heroes.
    const Case cases[] = {
        {"six listed: the first five placed",
         R"([{"FormationIndex": 9, "TemplateId": 1001}, {"FormationIndex": 1, "TemplateId": 1002},
             {"FormationIndex": 2, "TemplateId": 1003}, {"FormationIndex": 3, "TemplateId": 1004},
             {"FormationIndex": 4, "TemplateId": 1005}, {"FormationIndex": 5, "TemplateId": 1006}])",
         {1002, 1003, 1004, 1005, 0, 0, 0, 0, 1001, 0, 0, 0}},
        {"a hero no longer owned empties its place",
         R"([{"FormationIndex": 1, "TemplateId": 1002}, {"FormationIndex": 3, "TemplateId": 2999}])",
         {1002, 1003, 0, 1005, 0, 0, 0, 0, 1001, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena().updateArenaFormationInfoData(
            Json{{"FormationId", 2}, {"FormationHeroInfo", {{"HeroList", Json::parse(c.heroList)}}}});
        EXPECT_EQ(defence().slots, c.slots);
    }
    // The kept list is sorted by place; nothing was saved, the server holds a defence.
    EXPECT_EQ((*arena().formationInfo())["FormationHeroInfo"]["HeroList"][0]["FormationIndex"], 1);
    EXPECT_TRUE(saves.empty());
}

TEST_F(ArenaHandlerTest, ADefenceTheServerLacksIsSavedAtOnce) {
    // Place 5 is slots[4], which is where 1001 appears in the saved array below.
    defence().replace(5, 1001);
    // Formation id 0 means the server holds no defence, so the device's own lineup is sent up
    // straight away.
    arena().updateArenaFormationInfoData(Json{{"FormationId", 0}});
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].second, Json::array({0, 0, 0, 0, 1001, 0, 0, 0, 0, 0, 0, 0}));
    // The save's answer rebuilds the held defence from what was sent, owned heroes only.
    defence().replaceSlots({1001, 2999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Called between the change of slots and the answer, so that the answer has the changed lineup
    // to work from. The answer itself carries only a result code.
    arena().getCurFormationInfo();
    arena().updateFormationInfo(Json{{"Ret", 0}});
    // The unowned 2999 is dropped, and the values of 1001 are filled in from the hero list.
    EXPECT_EQ((*arena().formationInfo())["FormationHeroInfo"]["HeroList"],
              Json::parse(R"([{"FormationIndex": 1, "TemplateId": 1001, "Level": 10, "FightValue": 900, "Star": 2,
                               "Quality": 3}])"));
}

TEST_F(ArenaHandlerTest, ClosingTheDefenceEditorTable) {
    arena().updateArenaFormationInfoData(
        Json{{"FormationId", 2}, {"FormationHeroInfo", {{"HeroList", {{{"FormationIndex", 1}, {"TemplateId", 1002}}}}}}});
    // Takes the lineup as it stands before editing, which the first row then closes unchanged.
    arena().getCurFormationInfo();
    struct Case {
        const char* name;
        std::function<void()> edit;
        size_t saves;
        size_t bubbles;
    };
    // The totals run on from row to row. The third row still expects 1 save because an emptied
    // defence is refused with a bubble and not sent, which keeps the player from standing without
    // defenders.
    const Case cases[] = {
        {"unchanged: nothing", [] {}, 0, 0},
        {"a hero added: saved", [&] { defence().replace(2, 1003); }, 1, 0},
        {"emptied: refused and refilled", [&] { defence().reset(); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        arena().closeDefenceEditor();
        EXPECT_EQ(saves.size(), c.saves);
        EXPECT_EQ(ui.bubbles.size(), c.bubbles);
    }
    EXPECT_EQ(ui.bubbles.back(), getStringTable(500164));
    // The refused lineup was filled again: 1002 is back at place 1.
    EXPECT_EQ(defence().slots[0], 1002);
}

TEST_F(ArenaHandlerTest, TheRankMovesAndBestRankFollowsOnlyABestFight) {
    // The first data has no earlier rank to compare with, so the old rank starts equal to the rank
    // itself.
    arena().updateArenaRoleInfoData(Json{{"Rank", 40}, {"BestRank", 30}});
    EXPECT_EQ(arena().oldRank(), 40);
    // The flag has to be set before the rank moves, because the rank update reads it to decide
    // whether the best rank follows.
    arena().updateisbestRank(0);
    arena().updateArenaRoleRank(35);
    EXPECT_EQ(arena().oldRank(), 40);
    EXPECT_EQ((*arena().arenaBaseInfo())["BestRank"], 30);
    arena().updateisbestRank(1);
    arena().updateArenaRoleRank(20);
    // The old rank is the one held just before this move, 35, and not the 40 of the start.
    EXPECT_EQ(arena().oldRank(), 35);
    EXPECT_EQ((*arena().arenaBaseInfo())["BestRank"], 20);
}

}  // namespace
