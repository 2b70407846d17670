#include "game/gamelogic/battle/kqEmbattleWnd.hpp"

#include <gtest/gtest.h>

#include "tests/game/gamelogic/SentRequestsSupport.hpp"
#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamemain/kqGame.hpp"
#include "native/kqGameCore.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

class EmbattleWndTest : public playertest::PlayerTest {
protected:
    EmbattleWndTest() {
        loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        g_Bubble = kqBubble::create();
        sent = senttest::installSentRequests();
        g_CombatSystem = kqCombatSystem::create();
        kqGameCore::Instance().setConfigValue(CONFIG_KEY_ACCOUNT, "tuan");
        kqGameCore::Instance().setConfigValue(CONFIG_KEY_LAST_SERVERID, "3");
        data()["HeroList"]["HeroDataList"] = Json::array();
        for (int id = 1001; id <= 1007; ++id)
            data()["HeroList"]["HeroDataList"].push_back({{"TemplateId", id}, {"FightValue", 10 * id}});
        wnd = kqEmbattleWnd::create();
        EXPECT_TRUE(wnd);
    }
    ~EmbattleWndTest() override {
        wnd = nullptr;
        delete g_CombatSystem;
        g_CombatSystem = nullptr;
        kqBubble::releaseBubble(g_Bubble);
        resetMsgTemplates();
    }
    engine::RefPtr<kqEmbattleWnd> wnd;
    std::shared_ptr<senttest::SentRequests> sent;
};

TEST_F(EmbattleWndTest, AnEmptyLineupIsRefusedAndNothingIsSent) {
    wnd->refreshLevel(1, 1, 10001);
    wnd->tmpFormation->reset();
    h.tapNode(wnd->btnFight);
    EXPECT_EQ(g_Bubble->lastBubbleText, getStringTable(500128));
    EXPECT_TRUE(sent->envelopes.empty());
}

TEST_F(EmbattleWndTest, TheCampaignFightWritesTheSceneAndSendsTheLineup) {
    wnd->refreshLevel(1, 1, 10001);
    EXPECT_EQ(wnd->battleMode, EMBATTLE_TYPE_LEVEL);
    wnd->tmpFormation->replaceSlots({0, 1001, 0, 1002, 1003, 1004, 0, 1005, 0, 0, 0, 0});
    ASSERT_EQ(wnd->tmpFormation->techId, 2001);
    wnd->combatSceneId = -1;
    wnd->onFight();
    ASSERT_EQ(sent->envelopes.size(), 1u);
    const Json& msg = sent->envelopes[0]["Msg"];
    EXPECT_EQ(sent->envelopes[0]["Header"]["MsgID"], MSG_ID::LevelBattleReady_Req);
    EXPECT_EQ(msg["ForceMapId"], 1);
    EXPECT_EQ(msg["ForceLevelId"], 10001);
    EXPECT_EQ(msg["FormationId"], 2001);
    EXPECT_EQ(msg["LayOut"], Json::parse("[0,1001,0,1002,1003,1004,0,1005,0,0,0,0]"));
    EXPECT_EQ(g_CombatSystem->combatData->combatSceneId, wnd->combatSceneId);
    EXPECT_GE(wnd->combatSceneId, 1);
}

TEST_F(EmbattleWndTest, OneKeyLineupFillsTheNextKnownFormationWithTheStrongestAndSavesIt) {
    data()["ScienceInfo"]["ScienceInfoList"] =
        Json::parse(R"([{"ScienceId": 2001, "Level": 1}, {"ScienceId": 2006, "Level": 2}, {"ScienceId": 4001, "Level": 1}])");
    config->m_kTechTable = std::make_unique<kqTechTable>();
    for (int id : {2001, 2006, 4001}) {
        kqTechRecord& r = config->m_kTechTable->records[id];
        r.templateId = id;
        r.type = id < 4000 ? 3 : 4;
        r.isFormation = id < 4000;
    }
    wnd->refreshArena(Json::object());
    EXPECT_EQ(wnd->battleMode, EMBATTLE_TYPE_ARENA);
    wnd->onAutoFormation();
    EXPECT_EQ(wnd->tmpFormation->techId, 2006);  // the higher science level first
    wnd->onAutoFormation();
    // 2001's cells 2, 4, 5, 6, 8 take the five strongest; the open attack partner the sixth.
    EXPECT_EQ(wnd->tmpFormation->techId, 2001);
    EXPECT_EQ(wnd->tmpFormation->slots, (std::array<int, 12>{0, 1007, 0, 1006, 1005, 1004, 0, 1003, 0, 1002, 0, 0}));
    EXPECT_EQ(kqArenaAttackFormation::create()->slots, wnd->tmpFormation->slots);
    wnd->onAutoFormation();
    EXPECT_EQ(wnd->tmpFormation->techId, 2006);  // wraps
}

TEST_F(EmbattleWndTest, TheTreasureButtonWithoutGodEquipmentSaysSo) {
    wnd->refreshLevel(1, 1, 10001);
    h.tapNode(wnd->btnGodEquip);
    EXPECT_EQ(g_Bubble->lastBubbleText, getStringTable(500131));
}

}  // namespace
