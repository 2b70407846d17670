#pragma once
// The battle system (g_CombatSystem), made anew on every entry into the Scene state.
#include <memory>

#include "game/gamelogic/battle/kqCombatResult.hpp"

// Kinds of battle told apart when a pending result is given up.
inline constexpr int COMBAT_TYPE_ARENARECORD = 6;    // replay of an arena record
inline constexpr int COMBAT_TYPE_OCCUPY_CITY = 13;   // world city battle
inline constexpr int COMBAT_TYPE_LEGIONBATTLE = 16;  // legion battle

class kqCombatSystem {
public:
    static kqCombatSystem* create() { return new kqCombatSystem(); }
    virtual ~kqCombatSystem() = default;

    // Clears the battle's pause and resumes both sides' heroes.
    virtual void resume() {}
    // Ends the battle: frame interval back to 1/30 s, effects cleared, battle data freed.
    virtual void finish() {}

    // The result sender; its pending flag tells the message core a result is out.
    std::unique_ptr<kqCombatResult> combatResult = std::make_unique<kqCombatResult>();
    // The running battle's kind (COMBAT_TYPE_...); 0 before the first battle.
    int combatType = 0;
};

// Releases every skeletal animation the battle kept for reuse.
void clearFightSkeletonAnimation();

// Replaced by each entry into the Scene state; the previous one stays until then.
extern kqCombatSystem* g_CombatSystem;
