#include "game/gamecore/skill/kits/kqZhugeliangKit.hpp"

#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"

KQ_DEFINE_KIT(kqZhugeliangKit)

namespace {
constexpr int kLeiJieSkill = 10270003;
constexpr double kLeiJieRate = 500;
}  // namespace

void kqZhugeliangKit::onHitSurvived(kqFighter& hero) {
    // The draw comes only for him with his skill, as the hit's draws always came.
    kqHeroEnergy* energy = hero.energyPart();
    if (energy && hero.getSkillLevel(kLeiJieSkill) >= 1 && kqCombatFormula::isSucceedRate(kLeiJieRate))
        energy->addLeiJie();
}
