/*
 * Turns the healer's attack value into a heal, scales it by variance, a possible critical and the
 * skill's ratio, and rounds it up to a whole number. One private calculation serves both public
 * entries: calcCure passes the target and applies the result, while getCureValue passes none and
 * leaves the caller to apply it. Nothing is kept between calls except the battle generator's
 * position.
 */
#include "game/gamecore/battle/kqCombatFormulaCure.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"

kqCombatFormulaCure* g_CombatFormulaCure = nullptr;

namespace {
// Every heal has the same critical chance, whatever the healer's values.
constexpr double kCureViolentRate = 50;
}  // namespace

kqCureOutcome kqCombatFormulaCure::calcCure(kqHero* healer, kqHero* target, kqBaseSkill* skill) {
    if (!target) {
        echo("kqCombatFormulaCure:calcCure: no target; nothing healed");
        return {};
    }
    const kqCureOutcome cure = cureValue(healer, skill, target);
    // The outcome returned is the computed heal, whatever addAndDecHp makes of it.
    target->addAndDecHp(static_cast<double>(cure.amount), cure.critical, 1, std::nullopt, healer);
    return cure;
}

kqCureOutcome kqCombatFormulaCure::getCureValue(kqHero* healer, kqBaseSkill* skill) {
    return cureValue(healer, skill, nullptr);
}

kqCureOutcome kqCombatFormulaCure::cureValue(kqHero* healer, kqBaseSkill* skill, const kqHero* target) {
    // Checked before the first draw, so a refused heal leaves the battle's draws where they were.
    if (!healer || !skill) {
        echo("kqCombatFormulaCure: a heal needs a healer and a skill; nothing healed");
        return {};
    }
    // A skill without a record, or of any type but Physic, heals from MagicAttack.
    const bool physic = skill->skillRecord && skill->skillRecord->damageType == ESkillDamageType::Physic;
    double amount =
        physic ? healer->state().value(kqFightValue::PhysicAttack) : healer->state().value(kqFightValue::MagicAttack);
    amount *= kqCombatFormula::randomRange(0.9, 1.1);
    // Drawn after the variance; swapping the two would change every replay. A rate of 50 succeeds
    // on draws 0 to 5, so 6 times in 100.
    const bool critical = kqCombatFormula::isSucceedRate(kCureViolentRate);
    if (critical) {
        // A missing base counts as 1 and a smaller one is raised to 1, so a critical never shrinks
        // the heal.
        const double base = healer->heroRecord ? healer->heroRecord->violentPercentBase.value_or(1) : 1;
        amount *= std::max(1.0, base);
    }
    amount *= skill->getDamageRatio(target);
    return {critical, kqCombatFormula::wholeAmount(std::ceil(amount))};
}

int kqCombatFormulaCure::getCureBubbleType(const kqHero* target, bool critical) {
    const bool left = target && target->getForceType() == ForceType::Left;
    if (critical) return left ? ECombatBubble::SelfViolentAddHp : ECombatBubble::EnemyViolentAddHp;
    return left ? ECombatBubble::SelfAddHp : ECombatBubble::EnemyAddHp;
}
