/*
 * Sets up the shaman's three skills, two of which hang their extra effect on a base template.
 * Their constructors register a hook, and the template's cast or missile leads back through it to
 * onExtraAction(), where the buff is made. The growth passive has no timed steps: its action()
 * applies the gains and ends in the same call.
 */
#include "game/gamecore/skill/kqWushi.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Wushi) {
    registry.registerSkill(SKILLID_WUSHI_1, kqSkillMaker<kqWushi_1>());
    registry.registerSkill(SKILLID_WUSHI_2, kqSkillMaker<kqWushi_2>());
    registry.registerSkill(SKILLID_WUSHI_3, kqSkillMaker<kqWushi_3>());
}

// ---- Big skill ----------------------------------------------------------------------------------

kqWushi_1::kqWushi_1(kqHero* owner, int id) : kqBaseMagicSuper2Skill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    attackHitDelayTime = kqFrames(13);
    // The hook holds a plain pointer to this skill, so it must not be called once the skill is
    // gone. It gets no target, which is why onExtraAction() goes through targetList.
    setHitExtraAction([this] { onExtraAction(); });
}

double kqWushi_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// There is no roll here: each entry of targetList gets one curse. Without a buff system the blow
// stands and the curse is left out.
void kqWushi_1::onExtraAction() {
    if (!g_BuffSystem) return;
    for (kqHero* target : targetList) g_BuffSystem->createBuff(hero, target, kCurseBuff, 0);
}

// ---- The soul grab ------------------------------------------------------------------------------

kqWushi_2::kqWushi_2(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(13), ANIMATION_SEQUENCE_SKILL2);
    setHitExtraAction([this](kqHero* target, bool, double) { onExtraAction(target); });
}

double kqWushi_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqWushi_2::onExtraAction(kqHero* target) {
    if (!target) return;
    // The rate is per mille, so 500 is an even chance. The roll stands first in the condition and
    // is made even when there is no buff system.
    if (kqCombatFormula::isSucceedRate(kComaPerMille) && g_BuffSystem)
        g_BuffSystem->createBuff(hero, target, kComaBuff, 0);
}

// ---- Growth at every other death ----------------------------------------------------------------

kqWushi_3::kqWushi_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::NonMyDied;
}

void kqWushi_3::action() {
    actioning = false;
    // Keeps the heal from a fighter who is dead when the passive is reached, since adding HP here
    // would act on a dead hero.
    if (self()->isDie()) {
        kqSkillLine(hero, "growth passive reached while dead");
        return;
    }
    // Added anew each time the passive fires; nothing here counts or caps the deaths.
    self()->addBuffMagicAttack(kMagicGain);
    // A share of maximum HP, not of what is missing: with 2000 maximum HP, 0.05 heals 100 and 0.15
    // heals 300.
    self()->addAndDecHp(self()->state().maxHp() * kqLadderAt(kHeal, getLevel()), false, 1);
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::SelfAddHp, 0, 0, 1);
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    popupSkillBubble();
    kqSkillLine(hero, "passive skill fires");
}
