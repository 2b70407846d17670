/*
 * The strike, the big skill and the heal hand their course to base templates and supply the aim,
 * the ratio and, for the big skill, a callback after the hit. The other two work at once, without
 * timed steps: one answers onEnemyBigSkillEnd, the other adds defence in action and takes it back
 * in onHeroDied. That last pair must stay in balance, since the bonus is written straight onto the
 * fighters.
 */
#include "game/gamecore/skill/kqLiubiao.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

KQ_DEFINE_SKILLS(Liubiao) {
    registry.registerSkill(SKILLID_LIUBIAO_0, kqSkillMaker<kqLiubiao_0>());
    registry.registerSkill(SKILLID_LIUBIAO_1, kqSkillMaker<kqLiubiao_1>());
    registry.registerSkill(SKILLID_LIUBIAO_2, kqSkillMaker<kqLiubiao_2>());
    registry.registerSkill(SKILLID_LIUBIAO_3, kqSkillMaker<kqLiubiao_3>());
    registry.registerSkill(SKILLID_LIUBIAO_4, kqSkillMaker<kqLiubiao_4>());
}

// ---- Strike by intelligence ---------------------------------------------------------------------

kqLiubiao_0::kqLiubiao_0(kqHero* owner, int id) : kqBaseMagicAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MaxIntelligence, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
    // kqAimSkill takes no sub-target type, so the cross is set separately.
    subTargetType = ESubTargetType::Ten;
}

double kqLiubiao_0::getDamageRatio(const kqHero* target) const {
    const double full = kqLadderAt(kRatio, getLevel());
    if (!target) return full;
    // An intelligence below 0 counts as none.
    const auto intelligence = [](const kqHero* h) { return std::max(fighterOf(h)->state().value(kqFightValue::Intelligence), 0.0); };
    // One target with strictly less is enough to lower the ratio. At level 1, intelligences of 60,
    // 80 and 60 give 0.5, 0.4 and 0.5: ties for the least all take the full ratio, and the
    // target's own entry never counts against it.
    for (const kqHero* other : targetList)
        if (intelligence(other) < intelligence(target)) return kNotLeastShare * full;
    return full;
}

// ---- Big skill and the cleansing ----------------------------------------------------------------

kqLiubiao_1::kqLiubiao_1(kqHero* owner, int id) : kqBaseMagicSuper2Skill(owner, id) {
    targetType = ETargetType::Random_5;
    subTargetType = ESubTargetType::All;
    hitFrame = kqFrames(25);
    attackHitDelayTime = kqFrames(5);
    // The base template knows the cleansing only through this callback, which holds the object's
    // address.
    setHitExtraAction([this] { onExtraAction(); });
}

void kqLiubiao_1::onExtraAction() {
    if (!g_BuffSystem) return;
    // The allies are kept in a temporary list, so targetList still holds the enemies struck.
    for (kqHero* ally : kqTargetHandler::selectTarget(hero, this, ESideType::Self, ETargetType::Random_5,
                                                      ESubTargetType::All, getTargetSexType()))
        g_BuffSystem->removeHeroAllDebuff(ally);
}

// ---- Automatic heal -----------------------------------------------------------------------------

kqLiubiao_2::kqLiubiao_2(kqHero* owner, int id) : kqBaseCureSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MinHpPercent, kqFrames(10), ANIMATION_SEQUENCE_SKILL2);
    isAutoSkill = true;
}

// ---- Answer to an enemy big skill ---------------------------------------------------------------

kqLiubiao_3::kqLiubiao_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::AnyEnemyBigSkillEnd;
    // Fixed when the skill is made: at level 1 a maximum of 2000 HP makes a share of 100.
    fanshiHpFactor = kqLadderAt(kHpShare, getLevel());
}

void kqLiubiao_3::onEnemyBigSkillEnd(kqHero* caster) {
    if (!caster) return;
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(caster, kStrikeEffect);
    // A share of his own maximum HP in place of attack against defence.
    if (g_CombatFormula) g_CombatFormula->calcDamage(hero, caster, this, true, fanshiHpFactor, EDamageHpCalc::Attack);
    popupSkillBubble();
}

// ---- Allies hardened until his death ------------------------------------------------------------

kqLiubiao_4::kqLiubiao_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqLiubiao_4::action() {
    actioning = false;
    popupSkillBubble();
    chooseTargets();
    // The same amount goes on both defences, 0.05 at level 1. No buff record carries it, so no
    // duration ends it; onHeroDied is the counterpart.
    for (kqHero* ally : targetList) {
        fighterOf(ally)->addBuffPhysicDefend(getDamageReduce());
        fighterOf(ally)->addBuffMagicDefend(getDamageReduce());
        if (g_CombatBubble) g_CombatBubble->showBubble(ally, ECombatBubble::MagicDefendUp, 0, 0, 1);
    }
}

void kqLiubiao_4::onHeroDied() {
    // The list is chosen afresh, since allies may have died since the show.
    chooseTargets();
    for (kqHero* ally : targetList) {
        // The amount is read from the level again, so it matches what action added as long as the
        // level has not changed.
        fighterOf(ally)->reduceBuffPhysicDefend(getDamageReduce());
        fighterOf(ally)->reduceBuffMagicDefend(getDamageReduce());
    }
}
