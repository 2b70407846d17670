/*
 * Binds Dongzhuo's six skills to their ids and runs their actions. The big skill and the automatic
 * heal queue timed steps and stay in action until the last one; the escape and the maximum HP
 * passive complete within the call. Two skills scale with the heroes present, one with the living
 * of both sides and one with the women, and both counts are made at the moment of use. A small
 * helper plays whichever effect column of the skill's row it is pointed to.
 */
#include "game/gamecore/skill/kqDongzhuo.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Dongzhuo) {
    registry.registerSkill(SKILLID_DONGZHUO_0, kqSkillMaker<kqDongzhuo_0>());
    registry.registerSkill(SKILLID_DONGZHUO_1, kqSkillMaker<kqDongzhuo_1>());
    registry.registerSkill(SKILLID_DONGZHUO_2, kqSkillMaker<kqDongzhuo_2>());
    registry.registerSkill(SKILLID_DONGZHUO_3, kqSkillMaker<kqDongzhuo_3>());
    registry.registerSkill(SKILLID_DONGZHUO_4, kqSkillMaker<kqDongzhuo_4>());
    registry.registerSkill(SKILLID_DONGZHUO_5, kqSkillMaker<kqDongzhuo_5>());
}

namespace {

// The column is passed as a member pointer, so one function serves the rise, attack and target
// effects.
void playEffect(kqHero* hero, const kqBaseSkill& skill, std::optional<double> kqSkillRecord::*field) {
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(skill, field));
}

}  // namespace

// ---- Strike and armour break --------------------------------------------------------------------

kqDongzhuo_0::kqDongzhuo_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
    buffId1 = kArmourBreakBuff;
    // An even chance at every level.
    buffId1Rate = 0.5;
}

// ---- Big skill ----------------------------------------------------------------------------------

kqDongzhuo_1::kqDongzhuo_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All, kqFrames(25)) {
    setSequenceName(ANIMATION_SEQUENCE_SKILL1);
    buffId1 = kSilenceBuff;
    // The rate is looked up at creation and stays as it was then, even if the level changes
    // afterwards.
    buffId1Rate = kqLadderAt(kSilenceRate, getLevel());
}

void kqDongzhuo_1::action() {
    // When the use is refused, neither the strike nor the silence happens.
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // At the blow the effects on him and on each target are started first, then the whole list is
    // struck in one step.
    std::vector<kqTimedStep> steps = riseSteps([this] {
                  playEffect(hero, *this, &kqSkillRecord::riseAttackEffectId);
                  for (kqHero* target : targetList) playEffect(target, *this, &kqSkillRecord::targetEffectId);
                  strikeStep(targetList);
              });
    // The rest of the animation plus six frames, at least three: a duration of 50 frames with a
    // hitFrame of 25 waits 31.
    steps.insert(steps.end(), {
              wait(std::max(skillDurationTime - hitFrame + kqFrames(6), kqFrames(3))), moveTo(FIGHT_RETREAT_TIME, home),
              call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    runSteps(std::move(steps));
    // The silence is rolled on up to five enemies drawn anew, not only on those struck.
    triggerBuff();
    popupSkillBubble();
    kqSkillLine(hero, "big skill starts");
}

// ---- Automatic heal -----------------------------------------------------------------------------

kqDongzhuo_2::kqDongzhuo_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0.25, ANIMATION_SEQUENCE_SKILL2);
    isAutoSkill = true;
}

// Counts both sides, himself included while he lives. The answer without a combat system is 1 and
// not 0, so the heal that multiplies by it does not vanish.
int kqDongzhuo_2::livingHeroes() const {
    if (!g_CombatSystem) return 1;
    return static_cast<int>(g_CombatSystem->getHeros(ForceType::Left, true).size() +
                            g_CombatSystem->getHeros(ForceType::Right, true).size());
}

void kqDongzhuo_2::action() {
    actioning = true;
    runSteps({call([this] {
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
                  playEffect(hero, *this, &kqSkillRecord::riseEffectId);
              }),
              wait(hitFrame), call([this] {
                  // The count is taken at the hit moment, so heroes who fell during the windup no
                  // longer add to it. With a ladder value of 0.01, 8 living heroes and 1005
                  // maximum HP he heals 80.4, rounded up to 81.
                  const double heal = self()->state().maxHp() * livingHeroes() * kqLadderAt(kHealPerHero, getLevel());
                  self()->addAndDecHp(std::ceil(heal), false, 1, kqFrames(33));
              }),
              wait(std::max(skillDurationTime - hitFrame, kqFrames(3))), call([this] { restStep(); }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
}

// ---- Escape from a killing blow -----------------------------------------------------------------

kqDongzhuo_3::kqDongzhuo_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::DeathAttack;
    buffId1 = kComaBuff;
    // The coma is the fixed price of the escape; the only chance involved is the roll in action.
    buffId1Rate = 1;
}

void kqDongzhuo_3::action() {
    actioning = false;
    // The roll comes before everything else, so a failed one leaves no coma, no heal and no
    // immunity.
    if (!kqCombatFormula::isSucceedRate(kEscapeRate)) return;
    triggerBuff();
    popupSkillBubble();
    // Raised only after a successful roll, together with the heal below that is a share of his
    // maximum HP.
    self()->setImmuneDeathAttack(true);
    self()->addAndDecHp(std::ceil(self()->state().maxHp() * kqLadderAt(kHeal, getLevel())), false, 1);
    if (self()->animationPart()) self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f);
    kqSkillLine(hero, "escapes a killing blow into a coma");
}

// ---- Maximum HP by the women of the battle ------------------------------------------------------

kqDongzhuo_4::kqDongzhuo_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

// Women on his own side count as well as enemies. A hero with no record, or a record with no
// gender, adds nothing.
int kqDongzhuo_4::women() const {
    int count = 0;
    if (!g_CombatSystem) return count;
    for (int side : {ForceType::Left, ForceType::Right})
        for (const kqHero* other : g_CombatSystem->getHeros(side))
            count += fighterOf(other)->getHeroRecord() && fighterOf(other)->getHeroRecord()->gender.value_or(ESex::ESex_None) == ESex::ESex_Female;
    return count;
}

void kqDongzhuo_4::action() {
    actioning = false;
    // A flat amount of HP, not a share: the ladder value is HP for each woman.
    const double total = women() * kqLadderAt(kHpPerWoman, getLevel());
    // With no women the bubbles, the effect and both changes are skipped, and just the closing
    // line remains.
    if (total > 0) {
        popupSkillBubble();
        if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::MaxHpUp, 0, 0, 0);
        playEffect(hero, *this, &kqSkillRecord::riseEffectId);
        // addBuffMaxHp is given a fraction, so the flat amount is divided by the present maximum:
        // 300 on 1500 is 0.2. The test keeps a maximum of 0 out of the division.
        if (self()->state().maxHp() > 0) self()->addBuffMaxHp(total / self()->state().maxHp());
        // Follows the raise, so the same amount of HP is added with the larger maximum already in
        // place.
        self()->addAndDecHp(std::ceil(total), false, 1);
    }
    kqSkillLine(hero, "gains maximum HP from " + std::to_string(women()) + " women");
}

// ---- Last slot ----------------------------------------------------------------------------------

kqDongzhuo_5::kqDongzhuo_5(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    // Aimed and timed like the first slot, but with no buff set, so it carries no armour break.
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
}
