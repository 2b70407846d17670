#include "game/gamecore/battle/kqCombatRound.hpp"

kqCombatRound* g_CombatRound = nullptr;
kqCombatStateMachine* g_CombatStateMachine = nullptr;
