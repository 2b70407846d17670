/*
 * Sets up the two drummer skills that need code: one only hands its settings to the base class
 * that gives buffs on a hit, the other runs its whole death blast inside a single action() call,
 * with no timed steps.
 */
#include "game/gamecore/skill/kqGushi.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Gushi) {
    registry.registerSkill(SKILLID_GUSHI_2, kqSkillMaker<kqGushi_2>());
    registry.registerSkill(SKILLID_GUSHI_3, kqSkillMaker<kqGushi_3>());
}

kqGushi_2::kqGushi_2(kqHero* owner, int id) : kqBaseAttackBuffSkill(owner, id) {
    buffId1 = kPoisonBuff;
    // Read once, here: the skill keeps the chance of the level it was built at, 0.3 on the
    // ladder's first rung.
    buffId1Rate = kqLadderAt(kChance, getLevel());
}

kqGushi_3::kqGushi_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::Died_Begin;
}

void kqGushi_3::action() {
    // Lowered at once, as no later step could do it: the blast ends with this call and update() is
    // empty.
    actioning = false;
    const double share = kqLadderAt(kShare, getLevel());
    chooseTargets();
    for (kqHero* target : targetList) {
        if (g_CombatFormula) g_CombatFormula->calcDamage(hero, target, this, true, share, EDamageHpCalc::Attack);
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    }
    popupSkillBubble();
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    kqSkillLine(hero, "blasts at its death");
}
