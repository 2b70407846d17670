/*
 * Registers five skills: two charges that are only template settings with a buff, a big skill that
 * fires three missiles in turn, and two that set up counter-attacks. The big skill is the one with
 * timing of its own: its steps launch the missiles and bring him home, while update() decides
 * separately when he stops counting as acting. The counter-attack skills finish within action()
 * and store their values on the fighter or in his kit.
 */
#include "game/gamecore/skill/kqMachao.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kits/kqMachaoKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

KQ_DEFINE_SKILLS(Machao) {
    registry.registerSkill(SKILLID_MACHAO_0, kqSkillMaker<kqMachao_0>());
    registry.registerSkill(SKILLID_MACHAO_1, kqSkillMaker<kqMachao_1>());
    registry.registerSkill(SKILLID_MACHAO_2, kqSkillMaker<kqMachao_2>());
    registry.registerSkill(SKILLID_MACHAO_3, kqSkillMaker<kqMachao_3>());
    registry.registerSkill(SKILLID_MACHAO_4, kqSkillMaker<kqMachao_4>());
}

// ---- Charge and armour break --------------------------------------------------------------------

kqMachao_0::kqMachao_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
    // The template rolls the break on an enemy drawn anew, as the charge starts.
    buffId1 = kArmourBreakBuff;
    buffId1Rate = 1;
}

// ---- Three missiles -----------------------------------------------------------------------------

kqMachao_1::kqMachao_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_1, ESubTargetType::All, kqFrames(25)),
      hitFrame2(kqFrames(5)),
      hitFrame3(kqFrames(5)) {}

// Each call draws afresh, so the three missiles may go to different enemies or to the same one.
// With no enemy left that missile is dropped and the remaining steps go on.
void kqMachao_1::launch() {
    chooseTargets();
    if (!targetList.empty() && g_EffectSystem) g_EffectSystem->createMissileEffect(hero, targetList.front(), this);
}

void kqMachao_1::action() {
    // Must restart with each cast: left at the last cast's total, it would make the next update()
    // clear actioning at once.
    accumTime = 0;
    skillDurationTime = sequenceDuration();
    // The first draw only checks that an enemy stands: each missile draws its own.
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps();
    // Two waits separate the three launches, and the wait after the last takes both off the
    // sequence. For 60 frames with hit times of 25, 5 and 5 it is 60 - 35 + 9 = 34 frames, and
    // never under three.
    steps.insert(steps.end(), {call([this] { launch(); }), wait(hitFrame2), call([this] { launch(); }), wait(hitFrame3),
              call([this] { launch(); }),
              wait(std::max(skillDurationTime - hitFrame - hitFrame2 - hitFrame3 + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_RANGEWAIT_TIME),
              call([this] { onSkillExecEnd(); })});
    runSteps(std::move(steps));
}

// Clears actioning by elapsed time, since the step list of this skill never does. He can therefore
// stop counting as acting before or after onSkillExecEnd(), depending on kActingSeconds.
void kqMachao_1::update(double dt) {
    accumTime += dt;
    if (accumTime > kActingSeconds) actioning = false;
}

// ---- Charge at the healthiest -------------------------------------------------------------------

kqMachao_2::kqMachao_2(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MaxHp, kqFrames(13), ANIMATION_SEQUENCE_SKILL2);
    buffId1 = kBuff;
    buffId1Rate = 1;
}

// ---- Counter-attack chance ----------------------------------------------------------------------

kqMachao_3::kqMachao_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqMachao_3::action() {
    actioning = false;
    // Stored on the fighter as a rate for the present level; this skill itself strikes nobody.
    self()->setRebackFightRate(kqLadderAt(kCounterRate, getLevel()));
}

// ---- Counter-attack reward ----------------------------------------------------------------------

kqMachao_4::kqMachao_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0, nullptr);
    subTargetType = ESubTargetType::Row;
}

void kqMachao_4::action() {
    actioning = false;
    // No targets are drawn here: the kit receives the amount, and a fighter without this kit is
    // left unchanged.
    if (auto* kit = self()->kitAs<kqMachaoKit>()) kit->enableCounterReward(kqLadderAt(kGift, getLevel()));
}
