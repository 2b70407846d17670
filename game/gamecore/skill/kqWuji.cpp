/*
 * Sets up the dancers' three skills and runs the two that have an action of their own. The
 * charming missile gives its base template an aim, a buff and a ratio. The volley queues timed
 * steps, and its use counts as over when a missile reports back or when the time guard runs out.
 * The death passive acts at once: it rolls for revival, then turns its aim to the last attacker.
 * Its attenuation lasts from one death to the next, so the order of its rolls matters.
 */
#include "game/gamecore/skill/kqWuji.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Wuji) {
    registry.registerSkill(SKILLID_WUJI_1, kqSkillMaker<kqWuji_1>());
    registry.registerSkill(SKILLID_WUJI_2, kqSkillMaker<kqWuji_2>());
    registry.registerSkill(SKILLID_WUJI_3, kqSkillMaker<kqWuji_3>());
}

// ---- Big skill: the charming missile --------------------------------------------------------------

kqWuji_1::kqWuji_1(kqHero* owner, int id) : kqBaseMissileSuperSkill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MinIntelligence, kqFrames(15), nullptr);
    buffId1 = 4;
    buffId1Rate = kqLadderAt(kCharm, getLevel());
}

double kqWuji_1::getDamageRatio(const kqHero*) const { return kRatio; }

// ---- The draining volley ---------------------------------------------------------------------------

kqWuji_2::kqWuji_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(20), ANIMATION_SEQUENCE_SKILL2);
    isAutoSkill = true;
    skillDurationTime = sequenceDuration();
}

double kqWuji_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqWuji_2::action() {
    // Cleared before the new use begins: time left from the last one could be past the guard
    // already, and the next update() would end the volley early.
    accumTime = 0;
    if (!beginUse()) {
        kqSkillLine(hero, "finds no enemy to dance for");
        return;
    }
    // The rest pose waits for what is left of the sequence after the launch, but at least 3
    // frames: a sequence ending 1 frame after hitFrame still gets 3.
    runSteps({call([this] {
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
              }),
              wait(hitFrame), call([this] { launchStep(); }),
              wait(std::max(skillDurationTime - hitFrame, kqFrames(3))), call([this] { restStep(); }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { onSkillExecEnd(); })});
    triggerBuff();
    popupSkillBubble();
}

void kqWuji_2::hited(kqHero* target, bool, double) {
    // Cleared before the null test, so a missile that ends without a target still ends the action.
    actioning = false;
    if (!target) return;
    // The drain comes with the missile's end, whatever its blow did.
    fighterOf(target)->addAndDecMp(-kMpDrain);
    if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::MpDown, 0, 0, 1);
}

// Fallback for a volley whose missiles never call hited(): without it the skill would stay in
// action.
void kqWuji_2::update(double dt) {
    accumTime += dt;
    if (accumTime > kMissileGuardSeconds) actioning = false;
}

// ---- Rising again at death --------------------------------------------------------------------------

kqWuji_3::kqWuji_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::Died_End;
    buffId1 = kWeakenBuff;
    buffId1Rate = kqLadderAt(kWeaken, getLevel());
    // Whatever raises this fighter, it rises in the dancer's own way.
    if (hero) self()->setReviveSequence(ANIMATION_SEQUENCE_SKILL3);
}

// The weakening does not depend on the roll: the attacker is dealt with even when the dancer stays
// down.
void kqWuji_3::action() {
    actioning = false;
    revive();
    triggerAtttackerBuff();
}

bool kqWuji_3::checkReviveRate() {
    const double chance = kqLadderAt(kRevive, getLevel()) * 1000 * attenuation;
    // Lowered after the chance is worked out, so the first death rolls at full strength. With a
    // ladder value of 0.2 the chances run 200, 170, 140, 110 and then 100 per mille, where the
    // floor of 0.5 holds.
    attenuation = std::max(attenuation - kAttenuationStep, kAttenuationFloor);
    return kqCombatFormula::isSucceedRate(chance);
}

void kqWuji_3::revive() {
    // Tested before the roll, so a fighter who is already up loses none of its later chance.
    if (self()->state().hp() > 0) {
        kqSkillLine(hero, "is up already: no revival roll");
        return;
    }
    if (!checkReviveRate()) {
        kqSkillLine(hero, "revival roll fails");
        return;
    }
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    // Rounded up: a maximum of 1001 HP gives back 501, and a positive maximum never gives 0.
    self()->addAndDecHp(std::ceil(self()->state().maxHp() * hpBack), false, 1);
    popupSkillBubble();
    kqSkillLine(hero, "rises again");
}

// The constructor aimed the skill at its owner, so the aim must change before triggerBuff(), or
// the weakening would be meant for the dancer.
void kqWuji_3::triggerAtttackerBuff() {
    // The targeting stays on the last attacker from the first death on.
    sideType = ESideType::LastAttacker;
    targetType = ETargetType::Self;
    subTargetType = ESubTargetType::All;
    triggerBuff();
}
