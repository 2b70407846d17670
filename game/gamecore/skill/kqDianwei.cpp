/*
 * Binds Dianwei's five skills to their ids and runs their actions. The big skill and the turn-end
 * price queue timed steps and hold actioning until the last one, whereas the stance and the kill
 * reward finish within the call. His physical share is the common thread: the turn-end skill and
 * the kill reward both add to it on the fighter, and the stance leaves its share with the fighter
 * kit.
 */
#include "game/gamecore/skill/kqDianwei.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kits/kqDianweiKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Dianwei) {
    registry.registerSkill(SKILLID_DIANWEI_0, kqSkillMaker<kqDianwei_0>());
    registry.registerSkill(SKILLID_DIANWEI_1, kqSkillMaker<kqDianwei_1>());
    registry.registerSkill(SKILLID_DIANWEI_2, kqSkillMaker<kqDianwei_2>());
    registry.registerSkill(SKILLID_DIANWEI_3, kqSkillMaker<kqDianwei_3>());
    registry.registerSkill(SKILLID_DIANWEI_4, kqSkillMaker<kqDianwei_4>());
}

namespace {

void showAttackUp(kqHero* hero) {
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::PhysicAttackUp, 0, 0, 1);
}

}  // namespace

// ---- Column strike ------------------------------------------------------------------------------

kqDianwei_0::kqDianwei_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(9), ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Column;
}

// ---- Big skill: the charge into five ------------------------------------------------------------

kqDianwei_1::kqDianwei_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All, kqFrames(25)),
      delayFrame(kqFrames(14)) {}

// He runs to the first target, goes through the rise, strikes the whole list at once and walks
// home. The targets are fixed by beginUse before he sets off.
void kqDianwei_1::action() {
    if (!beginUse()) return;
    // Read before the charge starts, as the retreat must lead back to this place.
    const kqVec2 home = self()->getFixPosition();
    // Needs a target in the list, so it may only come after beginUse has agreed.
    const kqVec2 stand = fighterOf(targetList.front())->getBeattackPosition(hero);
    // The flag stays up for the whole trip and is lowered in the step after the retreat, once he
    // is home again.
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    const double d = sequenceDuration();
    std::vector<kqTimedStep> steps = {moveTo(FIGHT_CHARGE_TIME, stand)};
    // The rise is spliced in behind the charge, so its timing starts when he has arrived. It is
    // given no blow of its own; the strike follows delayFrame later.
    for (kqTimedStep& step : riseSteps()) steps.push_back(std::move(step));
    // The wait after the strike is what remains of the sequence plus nine frames. With a sequence
    // of 60 frames, a hitFrame of 25 and a delayFrame of 14 it is 60 - 25 - 14 + 9 = 30 frames; at
    // 30 frames the sum would be 0 and the floor of three applies.
    steps.insert(steps.end(), {wait(delayFrame),
              call([this] { strikeStep(targetList); }), wait(std::max(d - hitFrame - delayFrame + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    runSteps(std::move(steps));
    popupSkillBubble();
}

// ---- Turn end: HP for a physical share ----------------------------------------------------------

kqDianwei_2::kqDianwei_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL2);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundEnd;
}

// Price and gain both fall in the first step, and the rest only waits for the animation to end.
// The price is taken from current HP, so it shrinks as he weakens: at a cost of 0.2 he pays 201 of
// 1003 HP.
void kqDianwei_2::action() {
    actioning = true;
    runSteps({call([this] {
                  if (self()->animationPart())
                      self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f,
                                                    kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
                  // A loss rounds away from zero: at 1 HP the price is that 1 HP.
                  self()->addAndDecHp(-std::ceil(self()->state().hp() * kqLadderAt(kHpCost, getLevel())), false, 1);
                  // Added anew at each trigger, so three turns bring 0.3.
                  self()->addBuffPhysicAttack(kShareEachTurn);
                  showAttackUp(hero);
              }),
              wait(skillDurationTime), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    popupSkillBubble();
}

// ---- Break-out stance ---------------------------------------------------------------------------

kqDianwei_3::kqDianwei_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    // No sequence is named because the action plays no animation.
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqDianwei_3::action() {
    actioning = false;
    popupSkillBubble();
    // The skill only passes the level's share on; how the stance behaves is the kit's matter.
    if (auto* kit = self()->kitAs<kqDianweiKit>()) kit->enableStance(kqLadderAt(kShare, getLevel()));
}

// ---- Kill: heal and share -----------------------------------------------------------------------

kqDianwei_4::kqDianwei_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::killTarget;
}

// One ladder value serves twice. At 0.1 and a maximum of 2505 HP he heals 250.5, rounded up to
// 251, and his physical share rises by 0.1.
void kqDianwei_4::action() {
    actioning = false;
    popupSkillBubble();
    const double gain = kqLadderAt(kGain, getLevel());
    self()->addAndDecHp(std::ceil(self()->state().maxHp() * gain), false, 1);
    self()->addBuffPhysicAttack(gain);
    showAttackUp(hero);
}
