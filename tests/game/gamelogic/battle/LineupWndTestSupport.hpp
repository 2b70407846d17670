// The player the lineup windows' tests share: the string table, a running scene, the bubble, the
// requests recorded instead of sent, a battle system and the account and server whose keys the
// lineups are saved under.
#pragma once

#include <memory>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "tests/game/gamelogic/SentRequestsSupport.hpp"

namespace lineupwndtest {

class LineupWndTest : public playertest::PlayerTest {
protected:
    LineupWndTest() {
        loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        g_Bubble = kqBubble::create();
        sent = senttest::installSentRequests();
        g_CombatSystem = kqCombatSystem::create();
        kqGameCore::Instance().setConfigValue(CONFIG_KEY_ACCOUNT, "tuan");
        kqGameCore::Instance().setConfigValue(CONFIG_KEY_LAST_SERVERID, "3");
        data()["HeroList"]["HeroDataList"] = playertest::Json::array();
    }
    ~LineupWndTest() override {
        delete g_CombatSystem;
        g_CombatSystem = nullptr;
        kqBubble::releaseBubble(g_Bubble);
        resetMsgTemplates();
    }
    std::shared_ptr<senttest::SentRequests> sent;
};

}  // namespace lineupwndtest
