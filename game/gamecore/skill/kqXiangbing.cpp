/*
 * Sets up the war elephants' four skills. The strike and the roar run on a base template, with the
 * roar's coma passed through its buff fields. The big skill queues its whole course in action():
 * charge, pause, three tramples, retreat. Its targets and both positions are fixed before the
 * first step, and breakSkill() can cut the queue short at any point. The hide passive applies its
 * two defences in one call.
 */
#include "game/gamecore/skill/kqXiangbing.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Xiangbing) {
    registry.registerSkill(SKILLID_XIANGBING_0, kqSkillMaker<kqXiangbing_0>());
    registry.registerSkill(SKILLID_XIANGBING_1, kqSkillMaker<kqXiangbing_1>());
    registry.registerSkill(SKILLID_XIANGBING_2, kqSkillMaker<kqXiangbing_2>());
    registry.registerSkill(SKILLID_XIANGBING_4, kqSkillMaker<kqXiangbing_4>());
}

// ---- Normal attack ------------------------------------------------------------------------------

kqXiangbing_0::kqXiangbing_0(kqHero* owner, int id) : kqBaseMagicAttack2(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(21), ANIMATION_SEQUENCE_PHYATTACK);
    attackHitDelayTime = kqFrames(5);
}

double kqXiangbing_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Big skill ----------------------------------------------------------------------------------

kqXiangbing_1::kqXiangbing_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

double kqXiangbing_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqXiangbing_1::action() {
    // The rest relies on beginCast() leaving at least one target when it succeeds, as
    // targetList.front() is read without a test.
    if (!beginCast()) return;
    const double d = skillDurationTime;
    // Read before the charge starts, so that the retreat has the starting place to go back to.
    const kqVec2 home = self()->getFixPosition();
    // All three blows go to the heroes chosen now, from the first one's strike point.
    const kqVec2 strike = fighterOf(targetList.front())->getBeattackPosition(hero);
    self()->setMovingFlag(true);
    self()->setDesPos(strike.x, strike.y);
    // Blows fall 0, 10 and 25 frames after the pause ends. The closing wait takes off those 25
    // frames and the 25 given in the constructor, so a change to either timing must be made here
    // too. A sequence of exactly 50 frames leaves 0.3 seconds, and a much shorter one still waits
    // 0.1.
    runSteps({moveTo(FIGHT_CHARGE_TIME, strike), call([this] {
                  riseStep(false);
                  focusStart();
              }),
              wait(hitFrame), call([this] {
                  focusEnd();
              }),
              call([this] { trample(); }), wait(kqFrames(10)), call([this] { trample(); }), wait(kqFrames(15)),
              call([this] { trample(); }), wait(std::max(d - kqFrames(25) - kqFrames(25) + 0.3, 0.1)),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  // The flag raised before the charge comes down only after the retreat;
                  // onSkillExecEnd() comes last, when the skill is no longer in action.
                  self()->setMovingFlag(false);
                  actioning = false;
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
}

// One sound for the whole trample, then a separate strike for each target. The ratio counts for
// each blow, so 0.3 comes to 0.9 over three tramples and 0.4 to 1.2.
void kqXiangbing_1::trample() {
    kqSkillSound("sound/action/attack_xiangbing_phyattack.mp3");
    for (kqHero* target : targetList) {
        if (g_EffectSystem)
            g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
        strikeStep({target});
    }
}

// The steps queued by action() would go on by themselves after the skill has ended, so stopSteps()
// must drop the blows still due and the retreat. The rise effect is taken off by its id.
void kqXiangbing_1::breakSkill() {
    if (g_EffectSystem) g_EffectSystem->removeByEffectId(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    restStep();
    immediatelyEnd();
    self()->stopSteps();
}

// ---- The roar -----------------------------------------------------------------------------------

kqXiangbing_2::kqXiangbing_2(kqHero* owner, int id) : kqBaseMagicAttack2(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(18), ANIMATION_SEQUENCE_SKILL2);
    attackHitDelayTime = kqFrames(5);
    buffId1 = kComaBuff;
    buffId1Rate = kqLadderAt(kComa, getLevel());
}

double kqXiangbing_2::getDamageRatio(const kqHero*) const { return kRatio; }

// ---- Elephant hide ------------------------------------------------------------------------------

kqXiangbing_4::kqXiangbing_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqXiangbing_4::action() {
    actioning = false;
    const double v = kqLadderAt(kDefend, getLevel());
    self()->addBuffPhysicDefend(v);
    // Both defences get the same full value, not a split: 0.2 adds 0.2 to each. The one bubble
    // below stands for the pair.
    self()->addBuffMagicDefend(v);
    popupSkillBubble();
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::PhysicDefendUp, 0, 0, 1);
}
