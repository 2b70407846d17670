/*
 * Supplies only the stance's test, asked each frame once enabled, so a heal back to exactly 50
 * puts the troop on attack again.
 */
#include "game/gamecore/skill/kits/kqHubenjunKit.hpp"

#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqHubenjunKit)

bool kqHubenjunKit::attacks(const kqFighter& hero) const { return hero.getHpPercent() >= 50; }
