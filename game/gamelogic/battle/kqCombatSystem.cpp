#include "game/gamelogic/battle/kqCombatSystem.hpp"

void clearFightSkeletonAnimation() {}
