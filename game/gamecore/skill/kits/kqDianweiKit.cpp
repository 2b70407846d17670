/*
 * Supplies only the stance's test: once enabled, the base asks it each frame, so falling from 3
 * living enemies to 2 turns attack into defence on the next one.
 */
#include "game/gamecore/skill/kits/kqDianweiKit.hpp"

#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqDianweiKit)

bool kqDianweiKit::attacks(const kqFighter& hero) const { return hero.livingEnemies().size() >= 3; }
