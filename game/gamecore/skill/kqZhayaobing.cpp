/*
 * Runs missile attacks and a death animation. The big skill picks its targets once, then a chain
 * of timed steps launches two volleys at that same list. Its running flag can fall in several
 * ways: with no target, at the end of the steps, on a break, or through the time limit in update.
 * The passive queues no steps and only shows itself.
 */
#include "game/gamecore/skill/kqZhayaobing.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"

kqZhayaobing_0::kqZhayaobing_0(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MaxIntelligence, 0.18, ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Ten;
}

// ---- Two volleys --------------------------------------------------------------------------------

kqZhayaobing_1::kqZhayaobing_1(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    subTargetType = ESubTargetType::Ten;
}

double kqZhayaobing_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqZhayaobing_1::action() {
    actioning = true;
    // The limit in update counts from here, so it must restart with each use.
    accumTime = 0;
    chooseTargets();
    if (targetList.empty()) {
        actioning = false;
        return;
    }
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
              }),
              wait(hitFrame), call([this] {
                  // The focus begun at the rise is closed before the first volley leaves, and the
                  // second volley has none.
                  focusEnd();
                  launchStep();
              }),
              wait(kSecondVolley), call([this] { launchStep(); }), call([this] { restStep(); }),
              wait(FIGHT_RANGEWAIT_TIME), call([this] {
                  actioning = false;
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
    kqSkillLine(hero, "big skill starts");
}

void kqZhayaobing_1::update(double dt) {
    accumTime += dt;
    if (accumTime > 4) actioning = false;
}

void kqZhayaobing_1::breakSkill() {
    // Ending the skill is not enough: without stopSteps a second volley still waiting would leave
    // after the break.
    immediatelyEnd();
    self()->stopSteps();
}

// ---- The blast as it dies -----------------------------------------------------------------------

kqZhayaobing_3::kqZhayaobing_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, 0, ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::DeathAttack;
}

// Fixed at 0.6, whatever the level or the target.
double kqZhayaobing_3::getDamageRatio(const kqHero*) const { return 0.6; }

void kqZhayaobing_3::action() {
    // It plays as the blow lands and leaves the blow as it is.
    actioning = false;
    popupSkillBubble();
    // The animation plays once and then passes into the weak idle. No damage is dealt in this
    // action.
    if (self()->animationPart()) self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f);
    kqSkillLine(hero, "passive fires");
}
