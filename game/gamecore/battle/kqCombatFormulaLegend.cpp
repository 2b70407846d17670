/*
 * Takes a raw treasure value through immunity, variance, resist, block, reductions and shields,
 * then applies what is left to the target as HP loss, MP gain and a possible heal. The running
 * damage d passes from step to step, several of them borrowed from kqCombatFormula, so each sees
 * what the earlier ones left. The order fixes both the numbers and the battle's draws.
 */
#include "game/gamecore/battle/kqCombatFormulaLegend.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"

kqCombatFormulaLegend* g_CombatFormulaLegend = nullptr;

namespace {
// A treasure is resisted up to 500 per mille (a hero's hit only up to 350).
constexpr double kResistFloor = 50, kResistCap = 500;
}  // namespace

long long kqCombatFormulaLegend::calcLegendDamage(kqHero* target, int damageType, double value) {
    if (!target) {
        echo("kqCombatFormulaLegend:calcLegendDamage: no target; nothing done");
        return 0;
    }
    const bool physic = damageType == ESkillDamageType::Physic;
    const bool magic = damageType == ESkillDamageType::Magic;
    // 1: immunity, physical and magic only.
    const int immune = physic && target->isImmunePhysic() ? ECombatBubble::ImmunePhysic
                       : magic && target->isImmuneMagic() ? ECombatBubble::ImmuneMagic
                                                          : ECombatBubble::Unknown;
    // Returns before the variance draw, so an immune target uses up no battle draws.
    if (immune != ECombatBubble::Unknown) {
        if (g_CombatBubble) g_CombatBubble->showBubble(target, immune, 0, 0, 0.8);
        echo("legend hit " + target->getHeroName() + ", immune damage");
        return 0;
    }
    // 2-4: variance, resist without a bubble, the target's block without the attacker's pierce.
    double d = value * kqCombatFormula::randomRange(0.9, 1.1);
    // The damage type is tested first, so at most one resist draw is made. Resist 0 is raised to
    // 50, which still succeeds on draws 0 to 5; anything above 500 succeeds on draws 0 to 50.
    if (physic && kqCombatFormula::isSucceedRate(
                      std::clamp(target->state().value(kqFightValue::Resist), kResistFloor, kResistCap))) {
        d = std::max(0.0, d * (1 - target->state().value(kqFightValue::ResistPercent)));
    } else if (magic && kqCombatFormula::isSucceedRate(
                            std::clamp(target->state().value(kqFightValue::MagicResist), kResistFloor, kResistCap))) {
        d = std::max(0.0, d * (1 - target->state().value(kqFightValue::MagicResistPercent)));
    }
    // Block comes off after the resist: 1000 resisted at 0.3 leaves 700, and a Block of 200 makes
    // it 500. At least 1 remains.
    d = std::max(d - target->state().value(kqFightValue::Block), 1.0);
    // 5-8: the target's own reductions, no attacker bonus.
    d = kqCombatFormula::calcPhysicRoundReduce(target, damageType, d);
    if (physic) d *= 1 - target->getSkillPhysicDefend();
    if (magic) d *= 1 - target->getSkillMagicDefend();
    // The last floor of 1; the shields, healing and death immunity below may still bring the hit
    // to 0.
    d = std::max(d, 1.0);
    d = kqCombatFormula::calcFocusDamageAdd(target, d);
    if (physic || magic) d = kqCombatFormula::calcShieldDefend(target, damageType, d);
    // 9-12
    double heal = kqCombatFormula::calcDamage2Cure(target, d);
    // calcDamage2Cure has already taken its share off d; this part is added to the heal without
    // lowering the damage.
    heal += kqCombatFormula::calcDamage2HpBack(target);
    if (target->kit) target->kit->capTakenDamage(*target, d, true);
    // Rounded before the lethal test, so that test judges the same whole amount that is taken from
    // the HP.
    d = std::ceil(d);
    d = kqCombatFormula::calcImmuneDeathAttackRate(target, d);
    // 13-15
    if (d > 0) {
        target->addAndDecHp(-d, false, 1);
        // MP is the percentage of maximum HP lost, rounded up, at least 2: with 10000 HP a hit of
        // 450 gives 5 and one of 50 gives 2. A maximum of 0 skips the division.
        const double mp = target->state().maxHp() > 0 ? std::max(std::ceil(d / target->state().maxHp() * 100), 2.0) : 2.0;
        target->addAndDecMp(mp);
    }
    // Comes after the damage, so the heal cannot save a target the hit killed; it is still given
    // when d ended at 0.
    if (!target->isDie() && heal > 0) target->addAndDecHp(heal, false, 1, 0.4);
    const long long damage = kqCombatFormula::wholeAmount(d);
    echoDebug("legend attack " + target->getHeroName() + ", make normal damage: " + std::to_string(damage));
    return damage;
}
