#include "game/gamecore/battle/kqBattleHost.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/kqResourcePaths.hpp"

kqBattleHost::kqBattleHost() {
    engine::Director* director = engine::Director::getInstance();
    engine::FileUtils* files = director->getFileUtils();
    for (const char* path : game::kResourceSearchPaths) files->addSearchPath(path);
    loadStringTable();
    g_DataConfig = createDataConfig();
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
