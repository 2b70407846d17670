#pragma once
// The screens of a battle that the model asks for (kqScreens::show): the battle screen and its
// parts, the battle talk window and the result windows.
#include <functional>

#include "game/gamecore/battle/kqVec2.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"

// The battle screen, made on first use, shown and refreshed for the battle just started.
struct kqShowCombat {
    static constexpr const char* kName = "kqShowCombat";
};

// The pre-battle lineup window hides, when the main scene holds one (a test battle starts).
struct kqHideEmbattle {
    static constexpr const char* kName = "kqHideEmbattle";
};

// The win window for a won battle's outcome (the new-function and level-up windows possibly
// first), else the lose window.
struct kqShowBalance {
    static constexpr const char* kName = "kqShowBalance";
    kqBattleOutcome outcome;
};

// The battle talk window's opening talk of a wave.
struct kqStartCombatTalk {
    static constexpr const char* kName = "kqStartCombatTalk";
    int section = 0;
};

// The battle talk window's finishing talk.
struct kqFinishCombatTalk {
    static constexpr const char* kName = "kqFinishCombatTalk";
};

// Answers true when a battle dialogue for that wave and round starts now (each round talks
// once).
struct kqRoundCombatTalk {
    static constexpr const char* kName = "kqRoundCombatTalk";
    using Answer = bool;
    int wave = 0;
    int round = 0;
};

// The battle talk window exists and is shown and visible.
struct kqIsCombatTalkShown {
    static constexpr const char* kName = "kqIsCombatTalkShown";
    using Answer = bool;
};

// Every energy ball on the field gathered at once.
struct kqGatherEnergyBallImmediate {
    static constexpr const char* kName = "kqGatherEnergyBallImmediate";
};

// The lineup editor on a lineup type (a FormationType_ value), for the windows of folders that
// do not reach the editor's own.
struct kqShowFormationEdit {
    static constexpr const char* kName = "kqShowFormationEdit";
    int lineupType = 0;
};

// Both sides' formation badges; answers true when one shows.
struct kqShowFormationEffect {
    static constexpr const char* kName = "kqShowFormationEffect";
    using Answer = bool;
};

// The hero portraits refreshed.
struct kqRefreshHeroUIList {
    static constexpr const char* kName = "kqRefreshHeroUIList";
};

// The boss warning flashed.
struct kqShowBossWarning {
    static constexpr const char* kName = "kqShowBossWarning";
};

// The boss panel filled.
struct kqRefreshBoss {
    static constexpr const char* kName = "kqRefreshBoss";
};

// An energy ball of a side carrying that treasure energy, at a point of the battle stage;
// gathered, its energy goes to the other side's treasure (kqCombatLegend::addEnergy).
struct kqSpawnEnergyBall {
    static constexpr const char* kName = "kqSpawnEnergyBall";
    int side = 0;
    kqVec2 position;
    double energy = 0;
};

// The viewer's treasure gains energy (the battle screen's gain effect).
struct kqPlayLegendEnergyGetFx {
    static constexpr const char* kName = "kqPlayLegendEnergyGetFx";
};

// The lineup window in its tower mode for a door (EPataLevelIndex).
struct kqShowEmbattlePata {
    static constexpr const char* kName = "kqShowEmbattlePata";
    int levelIndex = 0;
};

// Leaving a battle from its result window: the battle ends, its screen hides and, unless it was
// a replay, the lineup window goes back where it came from and the outcome event
// (Event_BalanceOver_…) goes out. Answers false for a replay.
struct kqLeaveBattle {
    static constexpr const char* kName = "kqLeaveBattle";
    using Answer = bool;
    const char* outcome = nullptr;
};

// The damage statistics of the last battle.
struct kqShowDamageStat {
    static constexpr const char* kName = "kqShowDamageStat";
};

// The battle screen's controls and the heroes on its stage hide, when the screen exists: a
// result window covers them.
struct kqHideCombatUI {
    static constexpr const char* kName = "kqHideCombatUI";
};

// The lineup window's battle mode (EMBATTLE_TYPE_…) while it exists, 0 otherwise; the battle
// windows put it in place at start-up.
inline std::function<int()> kqEmbattleModeNow;
