/*
 * Adds a YiTian point after a survived hit, provided the hero has an energy part and skill
 * 10160003 at level 1 or higher.
 */
#include "game/gamecore/skill/kits/kqCaocaoKit.hpp"

#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"

KQ_DEFINE_KIT(kqCaocaoKit)

namespace {
constexpr int kYiTianSkill = 10160003;
}  // namespace

void kqCaocaoKit::onHitSurvived(kqFighter& hero) {
    kqHeroEnergy* energy = hero.energyPart();
    if (energy && hero.getSkillLevel(kYiTianSkill) >= 1) energy->addYiTian();
}
