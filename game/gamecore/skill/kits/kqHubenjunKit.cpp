#include "game/gamecore/skill/kits/kqHubenjunKit.hpp"

#include "game/gamecore/battle/kqHero.hpp"

KQ_DEFINE_KIT(kqHubenjunKit)

bool kqHubenjunKit::attacks(const kqHero& hero) const { return hero.getHpPercent() >= 50; }
