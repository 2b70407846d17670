#include "game/gamecore/skill/kits/kqZhugeliangKit.hpp"

#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"

KQ_DEFINE_KIT(kqZhugeliangKit)

namespace {
constexpr int kLeiJieSkill = 10270003;
constexpr double kLeiJieRate = 500;
}  // namespace

void kqZhugeliangKit::onHitSurvived(kqHero& hero) {
    // The draw comes only for him with his skill, as the hit's draws always came.
    if (hero.energy && hero.getSkillLevel(kLeiJieSkill) >= 1 && kqCombatFormula::isSucceedRate(kLeiJieRate))
        hero.energy->addLeiJie();
}
