#include "game/gamecore/skill/kits/kqCaocaoKit.hpp"

#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"

KQ_DEFINE_KIT(kqCaocaoKit)

namespace {
constexpr int kYiTianSkill = 10160003;
}  // namespace

void kqCaocaoKit::onHitSurvived(kqHero& hero) {
    if (hero.energy && hero.getSkillLevel(kYiTianSkill) >= 1) hero.energy->addYiTian();
}
