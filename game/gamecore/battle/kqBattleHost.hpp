#pragma once
// What a battle needs to be played without the client around it (the headless program, the
// benchmark, the tests): the resource search paths, the string table and the data tables, the
// event bus, a running scene and a battle system. No network object, login or player object is
// made, so nothing is ever sent.
#include "game/gamecore/battle/kqCounted.hpp"
#include "engine/Scene.hpp"

class kqBattleHost {
public:
    // Throws kqMissingDataModule when the resource roots hold no game data.
    kqBattleHost();
    // Frees what it made, the battle system first.
    ~kqBattleHost();
    kqBattleHost(const kqBattleHost&) = delete;
    kqBattleHost& operator=(const kqBattleHost&) = delete;

    engine::Scene* scene() const { return m_scene.get(); }

private:
    kqRefPtr<engine::Scene> m_scene;
};
