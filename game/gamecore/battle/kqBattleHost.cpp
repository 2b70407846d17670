#include "game/gamecore/battle/kqBattleHost.hpp"

#include <memory>

#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/kqDataLoader.hpp"

kqBattleHost::kqBattleHost() : m_frames(std::make_unique<kqOwnBattleFrames>()) { setUp(); }

kqBattleHost::kqBattleHost(Watched) { setUp(); }

void kqBattleHost::setUp() {
    addResourceSearchPaths();
    loadStringTable();
    // A battle reads a few of the tables: each is loaded when it is first looked up.
    auto config = std::make_unique<kqDataConfig>();
    config->initOnDemand();
    g_DataConfig = config.release();
    g_GameEventMgr = createGameEventMgr();
    // Made on the host's frames: the battle system reads their time from its first part on.
    g_CombatSystem = kqCombatSystem::create();
}

kqBattleHost::~kqBattleHost() {
    delete g_CombatSystem;
    g_CombatSystem = nullptr;
    delete g_GameEventMgr;
    g_GameEventMgr = nullptr;
    delete g_DataConfig;
    g_DataConfig = nullptr;
}
