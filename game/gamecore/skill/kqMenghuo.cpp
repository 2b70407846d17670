/*
 * Registers Menghuo's five skills and sets them up. The strike, the big skill and the entrance
 * only set fields and leave the running to their base templates. The heal and the cleansing build
 * a list of timed steps that plays the animation, applies the result at hitFrame, rests, and then
 * reports the end through onSkillExecEnd(). The cleansing also keeps the last round it ran in,
 * which its trigger check compares with the current one.
 */
#include "game/gamecore/skill/kqMenghuo.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Menghuo) {
    registry.registerSkill(SKILLID_MENGHUO_0, kqSkillMaker<kqMenghuo_0>());
    registry.registerSkill(SKILLID_MENGHUO_1, kqSkillMaker<kqMenghuo_1>());
    registry.registerSkill(SKILLID_MENGHUO_2, kqSkillMaker<kqMenghuo_2>());
    registry.registerSkill(SKILLID_MENGHUO_3, kqSkillMaker<kqMenghuo_3>());
    registry.registerSkill(SKILLID_MENGHUO_4, kqSkillMaker<kqMenghuo_4>());
}

namespace {

void playVoice() {
    if (g_Audio) g_Audio->playSound(kMenghuoVoice);
}

// Without a round object this gives 0, which is also the starting value of lastTriggerRound, so
// the cleansing's trigger check then fails.
int currentRound() { return g_CombatRound ? g_CombatRound->getCurRound() : 0; }

}  // namespace

// ---- Strike -------------------------------------------------------------------------------------

kqMenghuo_0::kqMenghuo_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(10), ANIMATION_SEQUENCE_PHYATTACK);
}

// ---- Big skill ----------------------------------------------------------------------------------

kqMenghuo_1::kqMenghuo_1(kqHero* owner, int id) : kqBaseSuperSkill(owner, id) {
    targetType = ETargetType::Random_5;
    subTargetType = ESubTargetType::All;
    setSequenceName(ANIMATION_SEQUENCE_SKILL1);
    delayFrame = kqFrames(5);
    skillDurationDelayTime = -0.15;
    buffId1 = kDazeBuff;
    // A flat chance at each level; the ladder of this skill raises only its damage.
    buffId1Rate = 0.5;
    buffBubbleDelayTime = kqFrames(9);
}

// ---- Heal of his own ----------------------------------------------------------------------------

kqMenghuo_2::kqMenghuo_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0.25, ANIMATION_SEQUENCE_SKILL2);
    isAutoSkill = true;
    buffId1 = kBuff;
    buffId1Rate = 0.6;
}

void kqMenghuo_2::action() {
    actioning = true;
    // The sequence length is read once here and the waits are computed while the list is built;
    // the lambdas run later and read the level and maximum HP at that moment. They capture this,
    // so the skill must outlive its steps.
    const double d = sequenceDuration();
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  self()->addAndDecHp(std::ceil(self()->state().maxHp() * kqLadderAt(kHeal, getLevel())), false, 1, 1.1);
                  playVoice();
              }),
              wait(std::max(d - hitFrame, kqFrames(3))), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  // Cleared before the end is reported, so code reached from onSkillExecEnd()
                  // finds the skill idle.
                  actioning = false;
                  onSkillExecEnd();
              })});
    // Called directly and not as a step, so the buff roll does not wait for hitFrame as the heal
    // does.
    triggerBuff();
    popupSkillBubble();
}

// ---- Cleansing of this round's debuffs ----------------------------------------------------------

kqMenghuo_3::kqMenghuo_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0.25, ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::clearDebuff;
}

bool kqMenghuo_3::checkTriggerRate() {
    // Only action() stores the round, so a failed roll does not use the round up, and a later
    // check in it may roll again.
    if (lastTriggerRound == currentRound()) return false;
    // The share is scaled by 1000 for the roll: 0.3 becomes 300.
    return kqCombatFormula::isSucceedRate(kqLadderAt(kRate, getLevel()) * 1000);
}

// Covers the whole side, himself included, as it stands when the step runs. The voice plays even
// if there was no system to cleanse with.
void kqMenghuo_3::cleanse() {
    if (g_BuffSystem && g_CombatSystem)
        for (kqHero* ally : g_CombatSystem->getHeros(self()->getForceType(), true))
            g_BuffSystem->removeHeroAllDebuffThisRound(ally);
    playVoice();
}

void kqMenghuo_3::action() {
    // It counts as run for this round even when nothing is left to cleanse.
    lastTriggerRound = currentRound();
    // With no buff system or no debuff on his side, it leaves before any animation, buff roll or
    // bubble.
    if (!g_BuffSystem || !g_BuffSystem->hasDebuffThisRound(self()->getForceType())) {
        actioning = false;
        return;
    }
    actioning = true;
    const double d = sequenceDuration();
    runSteps({call([this] {
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
              }),
              wait(hitFrame), call([this] { cleanse(); }), wait(std::max(d + kqFrames(9) - hitFrame, kqFrames(3))),
              call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
}

// ---- Entrance -----------------------------------------------------------------------------------

kqMenghuo_4::kqMenghuo_4(kqHero* owner, int id) : kqBasePreBuffSkill(owner, id) {
    passiveTriggerType = EPassiveTriggerType::InitShow;
    sideType = ESideType::Self;
    targetType = ETargetType::Random_5;
    subTargetType = ESubTargetType::All;
    setSequenceName(ANIMATION_SEQUENCE_SKILL4);
    buffId1 = kBuff;
    // The chance is read once, at construction, so a level changed later would not reach it,
    // unlike the ladders read during action().
    buffId1Rate = kqLadderAt(kRate, getLevel());
    sound = kMenghuoVoice;
}
