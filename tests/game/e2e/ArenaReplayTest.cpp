// A player meets his own defence in the arena, against the stand-in: he replays an attack on it
// from the fight records (the battle the report carries is played with his team on the right,
// the viewer's side, and its end asks the server nothing), and his details from the arena
// ranking's own line show its power as the arena window does.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/arena/kqArenaFightRecordWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/arena/kqPlayerTipsWnd.hpp"
#include "game/gamelogic/arena/kqRankListWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/city/kqBuilding.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class ArenaReplayTest : public e2etest::ClientServerTest {
protected:
    static kqserver::GameServer::Options options() {
        kqserver::GameServer::Options o = defaultOptions();
        o.lifetime = std::chrono::seconds(120);
        o.roleLevel = 18;
        return o;
    }
    ArenaReplayTest() : e2etest::ClientServerTest(options()) {}

    static kqBuilding* arenaBuilding() {
        kqMainWnd* city = g_MainScene ? g_MainScene->mainWnd() : nullptr;
        if (!city || !city->mainScene()) return nullptr;
        for (const auto& b : city->mainScene()->buildingHandler()->buildings())
            if (b->buildingType() == EBuildingType_Arena) return b.get();
        return nullptr;
    }
    static std::vector<int> templatesOf(int side) {
        std::vector<int> ids;
        for (kqHero* hero : g_CombatSystem->getHeros(side)) ids.push_back(fighterOf(hero)->getTemplateId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Runs frames until `done`, for as long as a whole battle takes.
    bool playUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            h.stepFrames(30);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

TEST_F(ArenaReplayTest, TheDefenceReplaysWithThePlayersTeamOnTheRightAndItsEndSendsNothing) {
    enterCityByQuickPlay();
    ASSERT_NE(arenaBuilding(), nullptr);
    arenaBuilding()->onTouch();
    auto arena = [] { return g_MainScene->getWnd<kqArenaWnd>(kqWnd::Arena); };
    ASSERT_TRUE(tapWhenShown([&]() -> engine::Node* { return arena() ? arena()->btnRecord() : nullptr; })) << lastBubble();
    auto records = [] { return g_MainScene->getWnd<kqArenaFightRecordWnd>(kqWnd::ArenaFightRecord); };
    ASSERT_TRUE(pumpUntil([&] { return records() && records()->isShow() && !records()->rows().empty(); })) << lastBubble();
    // The fixture's one report: Vien Thuat's attack, which the player's defence beat.
    ASSERT_EQ(records()->rows().size(), 1u);
    ASSERT_TRUE(tapWhenShown([&] { return records()->rows()[0]->btnReplay(); }));
    ASSERT_TRUE(pumpUntil([] { return g_CombatSystem->combatType == COMBAT_TYPE_ARENARECORD && !g_CombatSystem->getHeros(ForceType::Right).empty(); }))
        << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::FightReportInfo_Req), 1u);

    EXPECT_EQ(g_CombatSystem->getMyForceType(), ForceType::Right);
    // The defence's five battle heroes on the right, the attacker's two on the left.
    EXPECT_EQ(templatesOf(ForceType::Right), (std::vector<int>{1001, 1005, 1006, 1014, 1015}));
    EXPECT_EQ(templatesOf(ForceType::Left), (std::vector<int>{1006, 1029}));
    for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Right)) EXPECT_GT(fighterOf(hero)->getPosition().x, 568);

    const size_t requestsBefore = server->requests().size();
    auto balance = [] {
        for (kqWndId id : {kqWnd::BalanceWin, kqWnd::BalanceLose})
            if (kqBaseWnd* w = g_MainScene->getWnd(id); w && w->isShow()) return w;
        return static_cast<kqBaseWnd*>(nullptr);
    };
    ASSERT_TRUE(playUntil([&] { return balance() != nullptr; })) << lastBubble();
    // The player's side won, as the report says.
    EXPECT_EQ(balance(), g_MainScene->getWnd(kqWnd::BalanceWin));
    EXPECT_GT(kqCombatResult::runningOutcome().result, 0);
    EXPECT_EQ(requestsOf(MSG_ID::ArenaFightResultSyn_Req), 0u);
    for (size_t i = requestsBefore; i < server->requests().size(); ++i)
        ADD_FAILURE() << "the replay's end sent message " << server->requests()[i].msgId;
}

TEST_F(ArenaReplayTest, HisDetailsFromTheArenaRankingShowHisDefencesPowerAsTheArenaDoes) {
    // They read the sum of the defence's entries as the arena's record kept them, its support at
    // its whole value and neither the science's nor the god equipment's share: 2036 where the
    // arena showed 1979.
    enterCityByQuickPlay();
    ASSERT_NE(arenaBuilding(), nullptr);
    arenaBuilding()->onTouch();
    auto arena = [] { return g_MainScene->getWnd<kqArenaWnd>(kqWnd::Arena); };
    ASSERT_TRUE(pumpUntil([&] { return arena() && arena()->isShow() && onScreen(arena()->lbPower()); })) << lastBubble();
    const std::string power = arena()->lbPower()->getString();
    ASSERT_NE(power, "0");
    ASSERT_TRUE(tapWhenShown([&] { return arena()->btnRank(); })) << lastBubble();
    auto ranks = [] { return g_MainScene->getWnd<kqRankListWnd>(kqWnd::RankList); };
    // The ranking's answer in, its first row is the own line.
    auto own = [&]() -> kqRankItem* {
        kqRankItem* row = ranks() && ranks()->isShow() && ranks()->rankList() ? ranks()->rankList()->row(0) : nullptr;
        return row && row->playerId() == g_Self->getPlayerId() ? row : nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return own() != nullptr; })) << lastBubble();
    h.stepFrames(30);  // the list come to rest, as a player taps it
    h.tapNode(own()->btnTouch());
    auto tips = [] { return g_MainScene->getWnd<kqPlayerArenaTipsWnd>(kqWnd::ArenaPlayerTips); };
    ASSERT_TRUE(pumpUntil([&] { return tips() && tips()->isShow(); })) << lastBubble();
    ASSERT_NE(tips()->controls().power, nullptr);
    EXPECT_EQ(tips()->controls().power->getString(), power);
}

}  // namespace
