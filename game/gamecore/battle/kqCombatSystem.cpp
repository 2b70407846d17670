#include "game/gamecore/battle/kqCombatSystem.hpp"

kqCombatSystem* g_CombatSystem = nullptr;

void clearFightSkeletonAnimation() {}

bool kqCombatSystem::isPvPCombatType() const {
    switch (combatType) {
        case COMBAT_TYPE_OCCUPY_PLAYER:
        case COMBAT_TYPE_OCCUPY_CITY:
        case COMBAT_TYPE_ARENA:
        case COMBAT_TYPE_ARENARECORD:
        case COMBAT_TYPE_FRIEND:
        case COMBAT_TYPE_LEGIONBATTLE:
        case COMBAT_TYPE_RANDROB: return true;
        default: return false;
    }
}

std::vector<kqHero*> kqCombatSystem::getHeros(int, bool) const { return {}; }
