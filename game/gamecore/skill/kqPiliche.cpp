/*
 * Registers the catapult's four skills and defines how they strike. The entry passive and the
 * normal attack never call each other: they share a chance kept in the hero's kqPilicheKit, which
 * the passive writes and the attack reads. The big skill leaves its course to its base template,
 * while the death blast strikes directly from its action without timed steps.
 */
#include "game/gamecore/skill/kqPiliche.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kits/kqPilicheKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Piliche) {
    registry.registerSkill(SKILLID_PILICHE_0, kqSkillMaker<kqPiliche_0>());
    registry.registerSkill(SKILLID_PILICHE_1, kqSkillMaker<kqPiliche_1>());
    registry.registerSkill(SKILLID_PILICHE_2, kqSkillMaker<kqPiliche_2>());
    registry.registerSkill(SKILLID_PILICHE_3, kqSkillMaker<kqPiliche_3>());
}

// ---- Normal attack ------------------------------------------------------------------------------

kqPiliche_0::kqPiliche_0(kqHero* owner, int id) : kqBaseMagicAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
    // The aim picks an enemy and this setting widens the strike to that enemy's row.
    subTargetType = ESubTargetType::Row;
}

double kqPiliche_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// Reads the kit each time, so a chance set after this skill was made still counts. With no hero or
// no kit the chance is 0.
void kqPiliche_0::updateTriggerBuffRate() {
    const kqPilicheKit* kit = hero ? self()->kitAs<kqPilicheKit>() : nullptr;
    buffId1 = kLeidianBuff;
    buffId1Rate = kit ? kit->leidianRate() : 0;
}

// ---- Big skill ----------------------------------------------------------------------------------

kqPiliche_1::kqPiliche_1(kqHero* owner, int id) : kqBaseMagicSuper2Skill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    buffId1 = kParalysisBuff;
    // Worked out once, here, whereas the damage ratio is looked up at each call. Both use the same
    // ladder values, so editing kRatio moves the paralysis chance too.
    buffId1Rate = kqLadderAt(kParalysis, getLevel());
}

double kqPiliche_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- The chance of buff 17 ----------------------------------------------------------------------

kqPiliche_2::kqPiliche_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitEnter;
    // Starts the shared chance at 0, so buff 17 has no chance until the entry action has run and
    // no older value stays in the kit.
    if (kqPilicheKit* kit = hero ? self()->kitAs<kqPilicheKit>() : nullptr) kit->setLeidianRate(0);
}

// Needs no targets: its whole effect is the number left in the kit, such as 0.3 at the foot of the
// ladder. Without a kit it does nothing.
void kqPiliche_2::action() {
    actioning = false;
    if (kqPilicheKit* kit = self()->kitAs<kqPilicheKit>()) kit->setLeidianRate(kqLadderAt(kChance, getLevel()));
}

// ---- The blast as it falls ----------------------------------------------------------------------

kqPiliche_3::kqPiliche_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::Died_Begin;
}

double kqPiliche_3::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// Runs as the catapult begins to die, so everything happens within this call. Each target gets its
// effect and then its own single-target strike, and the catapult's own effect comes last.
void kqPiliche_3::action() {
    actioning = false;
    chooseTargets();
    for (kqHero* target : targetList) {
        if (g_EffectSystem)
            g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
        strikeStep({target});
    }
    popupSkillBubble();
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    kqSkillLine(hero, "passive skill fires");
}
