#include "game/gamecore/battle/kqBattleHost.hpp"

#include <memory>

#include "engine/Director.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/kqDataLoader.hpp"

kqBattleHost::kqBattleHost() {
    engine::Director* director = engine::Director::getInstance();
    addResourceSearchPaths();
    loadStringTable();
    // A battle reads a few of the tables: each is loaded when it is first looked up.
    auto config = std::make_unique<kqDataConfig>();
    config->initOnDemand();
    g_DataConfig = config.release();
    g_GameEventMgr = createGameEventMgr();
    m_scene = engine::Scene::create();
    director->runWithScene(m_scene.get());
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
