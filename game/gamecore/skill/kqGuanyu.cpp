/*
 * Registers six skills and gives those that differ from their templates a ratio or a step list of
 * their own. The row sweep and the column cleave both work out their ratio from targetList, the
 * heroes chosen for the cast, so that list must be filled before the blows are reckoned. The
 * cleave and the turn-end passive run as timed steps that capture this, so the skill object has to
 * outlive them.
 */
#include "game/gamecore/skill/kqGuanyu.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

namespace {

// 1 for cells 1 to 3, 2 for 4 to 6, 3 for 7 to 9.
int gridColumnOf(const kqHero* hero) { return (fighterOf(hero)->getFormationIndex() - 1) / 3 + 1; }

}  // namespace

KQ_DEFINE_SKILLS(Guanyu) {
    registry.registerSkill(SKILLID_GUANGYU_0, kqSkillMaker<kqGuanyu_0>());
    registry.registerSkill(SKILLID_GUANGYU_1, kqSkillMaker<kqGuanyu_1>());
    registry.registerSkill(SKILLID_GUANGYU_2, kqSkillMaker<kqGuanyu_2>());
    registry.registerSkill(SKILLID_GUANGYU_3, kqSkillMaker<kqGuanyu_3>());
    registry.registerSkill(SKILLID_GUANGYU_4, kqSkillMaker<kqGuanyu_4>());
    registry.registerSkill(SKILLID_GUANGYU_5, kqSkillMaker<kqGuanyu_5>());
}

// ---- Row sweep ----------------------------------------------------------------------------------

kqGuanyu_0::kqGuanyu_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Row;
    shakeRate = 70;
}

// Places are judged among the heroes struck, not on the whole grid. At ratio 1, targets in cells
// 2, 5 and 8 take 1, 0.8 and 0.4; with cell 2 empty, 5 becomes the front and takes 1, and 8 takes
// 0.8. With no target or no list it gives the plain level ratio.
double kqGuanyu_0::getDamageRatio(const kqHero* target) const {
    const double ratio = kqLadderAt(kRatio, getLevel());
    if (!target || targetList.empty()) return ratio;
    // Each bound starts at the far end of its range, so the first hero struck sets both.
    int front = 3, back = 1;
    for (const kqHero* struck : targetList) {
        front = std::min(front, gridColumnOf(struck));
        back = std::max(back, gridColumnOf(struck));
    }
    const int column = gridColumnOf(target);
    if (column == front) return ratio;
    if (column != back || targetList.size() == 2) return ratio * 0.8;
    return ratio * 0.4;
}

// ---- Column cleave ------------------------------------------------------------------------------

kqGuanyu_1::kqGuanyu_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    subTargetType = ESubTargetType::Column;
    shakeRate = 100;
}

// At level 1, three targets take 1.5 / 3 = 0.5 each. The floor of 1 keeps the division valid while
// the list is still empty. The list must keep its size through the blows, or the shares would no
// longer add up to the level's ratio.
double kqGuanyu_1::getDamageRatio(const kqHero*) const {
    return kqLadderAt(kRatio, getLevel()) / static_cast<double>(std::max<size_t>(targetList.size(), 1));
}

void kqGuanyu_1::action() {
    if (!beginUse()) return;
    if (g_CombatSystem) g_CombatSystem->pauseExclude(hero);
    // The place to return to is read before any step can move him.
    const kqVec2 home = self()->getFixPosition();
    // The 30 frames taken off the closing wait are the 25 set in the constructor plus the 5
    // between the effect and the blows, so a change to either must be made there too. A skill of
    // 60 frames leaves 60 - 30 + 9 = 39; one shorter than 24 still waits 3.
    runSteps({call([this] {
                  if (g_DarkNode) g_DarkNode->showDarkNode(hero);
                  riseStep(false);
              }),
              wait(hitFrame), call([this] {
                  focusEnd();
                  if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::flyEffectId));
              }),
              wait(kqFrames(5)), call([this] {
                  // Settled before the first blow, so nothing the blows do to the list can change
                  // who gets the coma. Two chosen heroes count as two even when one has fallen.
                  const bool lone = targetList.size() == 1;
                  strikeStep(targetList, [this, lone](kqHero* target) {
                      if (lone && g_BuffSystem) g_BuffSystem->createBuff(hero, target, kComaBuff, 0, 0);
                  });
              }),
              wait(std::max(skillDurationTime - kqFrames(30) + kqFrames(9), kqFrames(3))), moveTo(FIGHT_RETREAT_TIME, home),
              call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
}

// ---- Bleeding strike ----------------------------------------------------------------------------

kqGuanyu_2::kqGuanyu_2(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(16), ANIMATION_SEQUENCE_SKILL2);
    isAutoSkill = true;
    buffId1 = kBleedBuff;
    // This rate runs from 0 to 1, unlike isSucceedRate, which takes per mille.
    buffId1Rate = 1;
}

double kqGuanyu_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Turn-end might -----------------------------------------------------------------------------

kqGuanyu_3::kqGuanyu_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundEnd;
    buffId1 = kMightBuff;
    buffId1Rate = kqLadderAt(kRate, getLevel());
}

void kqGuanyu_3::action() {
    actioning = false;
    // A refusal here leaves actioning down and plays nothing. Otherwise the flag goes up again and
    // stays up until the last step, after he is back in place.
    if (!triggerBuff(true)) return;
    actioning = true;
    const kqVec2 home = self()->getFixPosition();
    runSteps({call([this] {
                  if (self()->animationPart())
                      self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f,
                                                    kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
              }),
              wait(skillDurationTime), moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
}

// ---- Entry loyalty ------------------------------------------------------------------------------

kqGuanyu_4::kqGuanyu_4(kqHero* owner, int id) : kqBasePreBuffSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, ANIMATION_SEQUENCE_SKILL4);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
    buffId1 = kLoyaltyBuff;
    // The owner is tested before self() is followed, so a null hero falls through to the ladder.
    buffId1Rate = hero && self()->isBigBoss() ? 1 : kqLadderAt(kRate, getLevel());
}

// ---- Last slot ----------------------------------------------------------------------------------

kqGuanyu_5::kqGuanyu_5(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
}
