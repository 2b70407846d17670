#pragma once
// Guide 1002, the first battle: the fixed battle a new role fights between the opening story
// and role creation. It starts the battle as a local one (no server), with Zhaoyun (1021) among
// the player's five against Lvbu (1013, the boss), Diaochan (1005) and two archers (11), on
// scene 15 with the first battle's talk and a first treasure; every fighter gets the protection
// of buff 49 and the script's strength, the guide panel goes over the battle screen, and the
// first battle's script runs. The battle ends in the first-battle finish (the closing talk with
// jump2RoleCreate), which the guide notices at the manager's tick; it then ends the battle and
// is over, and the manager goes on to role creation. It stores no progress and shows no
// overlay.
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/guide/kqGuideBase.hpp"

class kqGuideFirstCombatPanel;
class kqHero;

class kqGuideFirstCombat : public kqGuideBase {
public:
    static constexpr int kSceneId = 15;
    // Every fighter's protection, until the script takes it off.
    static constexpr int kGuardBuff = 49;
    static constexpr int kRandomSeed = 314159;
    // The script's strength: energy and its gain, and an attack bonus (physical and magic
    // alike; the archers' is small) on every fighter; Lvbu starts empty and gains slowly but
    // strikes harder.
    static constexpr double kOurMp = 60, kTheirMp = 50, kMpFactor = 1.5;
    static constexpr double kAttack = 50, kArcherAttack = 5;
    static constexpr double kLvbuMpFactor = 0.1, kLvbuAttack = 30;
    static constexpr int kLvbu = 1013, kArcher = 11;

    // The battle-ready record of the prologue.
    static nlohmann::ordered_json battleRecord();

    // Only a role without a name fights it.
    bool isCanExec() override;
    // Guiding, the battle entered (stepEnterCombat) and its script started. Without a battle
    // system, or without fighters on both sides (data tables lacking them), there is nothing
    // to fight: the guide is over at once and the role goes on to role creation.
    void start() override;
    void stop() override { stopQuietly(); }
    // Once the battle has reached the first-battle finish: the battle ended, the guide over.
    void update(double dt) override;
    // The battle, the fighters' start values and the panel; false (and nothing left running)
    // without a battle system or without fighters on both sides.
    bool stepEnterCombat();
    // The battle has reached the first-battle finish; a battle decided before its closing talk
    // is moved there first.
    bool isBattleOver();

protected:
    void initMy() override { setCanExec(true); }

private:
    // A fighter's start values: energy, energy gain, protection and attack.
    static void prepareFighter(kqHero* hero);
};
