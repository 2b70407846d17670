/*
 * Gives the strongmen's four coded skills their aims and effects, with shares read from ladders by
 * skill level. The first two do all their work inside action(). The other two leave the cast to
 * kqBaseBuffSkill and hang their own gift on it as an extra action, which works on whatever
 * targetList holds by then. The bubble and effect systems are tested before use, so HP and stat
 * changes go through without them.
 */
#include "game/gamecore/skill/kqHuangjinlishi.hpp"

#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Huangjinlishi) {
    registry.registerSkill(SKILLID_HUANGJINLISHI_1, kqSkillMaker<kqHuangjinlishi_1>());
    registry.registerSkill(SKILLID_HUANGJINLISHI_2, kqSkillMaker<kqHuangjinlishi_2>());
    registry.registerSkill(SKILLID_HUANGJINLISHI_3, kqSkillMaker<kqHuangjinlishi_3>());
    registry.registerSkill(SKILLID_HUANGJINLISHI_4, kqSkillMaker<kqHuangjinlishi_4>());
}

namespace {

void showOn(kqHero* hero, int bubble) {
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, bubble, 0, 0, 1);
}

}  // namespace

// ---- Big skill: a fallen ally rises -----------------------------------------------------------------

kqHuangjinlishi_1::kqHuangjinlishi_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_1_Died, 0, ANIMATION_SEQUENCE_SKILL1);
}

void kqHuangjinlishi_1::action() {
    // Over within the call: no sequence, no running flag, no end notice to the enemies.
    chooseTargets();
    for (kqHero* ally : targetList) {
        // Rounded up, so even a tiny share of a positive maximum gives at least 1 HP: a maximum of
        // 1001 at a share of 0.1 makes 100.1, handed over as 101.
        fighterOf(ally)->addAndDecHp(std::ceil(fighterOf(ally)->state().maxHp() * kqLadderAt(kHeal, getLevel())), false, 1);
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(ally, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    }
    triggerBuff();
    popupSkillBubble();
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    kqSkillLine(hero, "raises a fallen ally");
}

// ---- The magic-proof body ---------------------------------------------------------------------------

kqHuangjinlishi_2::kqHuangjinlishi_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL2);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqHuangjinlishi_2::action() {
    actioning = false;
    self()->addBuffMagicDefend(kqLadderAt(kMagicDefend, getLevel()));
    showOn(hero, ECombatBubble::MagicDefendUp);
}

// ---- The two automatic buffs --------------------------------------------------------------------------

kqHuangjinlishi_3::kqHuangjinlishi_3(kqHero* owner, int id) : kqBaseBuffSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_UpMaxHp, 0, ANIMATION_SEQUENCE_SKILL3);
    isAutoSkill = true;
    // Asked for after kqAimSkill has named the sequence, since it is that sequence's length that
    // is wanted.
    t1 = sequenceDuration();
    t2 = 0.25;
    // The lambda holds a bare `this`, so it is good only while this very object lives; a copied
    // skill would still call back into the first one.
    setCustomExtraAction([this] { myExtraAction(); });
}

void kqHuangjinlishi_3::myExtraAction() {
    for (kqHero* target : targetList) {
        fighterOf(target)->addBuffMaxHp(kqLadderAt(kMaxHp, getLevel()));
        showOn(target, ECombatBubble::MaxHpUp);
    }
}

kqHuangjinlishi_4::kqHuangjinlishi_4(kqHero* owner, int id) : kqBaseBuffSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MaxPhyAttack, 0, ANIMATION_SEQUENCE_SKILL4);
    isAutoSkill = true;
    t1 = sequenceDuration();
    t2 = 0.25;
    setCustomExtraAction([this] { myExtraAction(); });
}

// Hangs on the cast like the maximum HP gift above. Nothing here looks for an earlier gift: each
// run calls addBuffPhysicAttack again for whoever is in targetList, and an empty list gives
// nothing.
void kqHuangjinlishi_4::myExtraAction() {
    for (kqHero* target : targetList) {
        fighterOf(target)->addBuffPhysicAttack(kqLadderAt(kPhysicAttack, getLevel()));
        showOn(target, ECombatBubble::PhysicAttackUp);
    }
}
