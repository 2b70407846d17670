/*
 * Defines the global battle system pointer, null until one is assigned.
 */
#include "game/gamelogic/battle/kqCombatSystem.hpp"

kqCombatSystem* g_CombatSystem = nullptr;

void clearFightSkeletonAnimation() {}
