/*
 * Registers Pangde's five skills and gives them their effects. The strike is left to its base
 * template. The big skill and the heal share one shape: beginCast() must succeed, the home
 * position is noted, and a step list then shows effects, applies the result, returns him home and
 * reports the end. The rally and the escape are passives that finish within action(), the escape
 * only once for each skill object.
 */
#include "game/gamecore/skill/kqPangde.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Pangde) {
    registry.registerSkill(SKILLID_PANGDE_0, kqSkillMaker<kqPangde_0>());
    registry.registerSkill(SKILLID_PANGDE_1, kqSkillMaker<kqPangde_1>());
    registry.registerSkill(SKILLID_PANGDE_2, kqSkillMaker<kqPangde_2>());
    registry.registerSkill(SKILLID_PANGDE_3, kqSkillMaker<kqPangde_3>());
    registry.registerSkill(SKILLID_PANGDE_4, kqSkillMaker<kqPangde_4>());
}

namespace {

// Purely visual, so without an effect system it does nothing and the skill's real result is
// unaffected.
void targetEffects(const kqAttackTemplate& skill, const std::vector<kqHero*>& targets) {
    if (!g_EffectSystem) return;
    for (kqHero* target : targets)
        g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(skill, &kqSkillRecord::targetEffectId));
}

void showBubble(kqHero* hero, int kind) {
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, kind, 0, 0, 1);
}

}  // namespace

// ---- Strike -------------------------------------------------------------------------------------

kqPangde_0::kqPangde_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
}

// ---- Big skill: his side immune -----------------------------------------------------------------

kqPangde_1::kqPangde_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Self, ETargetType::Random_5, ESubTargetType::All, kqFrames(35)),
      targetAnimFrame(kqFrames(5)) {}

void kqPangde_1::action() {
    // If the cast cannot begin, no step is queued and nothing is changed here.
    if (!beginCast()) return;
    // Taken before any step moves him and copied into the list, so the retreat ends where he stood
    // at the start.
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps([this] { targetEffects(*this, targetList); });
    // After the rise, the effects get five frames before the bonus and immunity are given. The
    // next wait takes hitFrame and that gap off the duration and adds nine frames: for 60 frames,
    // 60 - 35 - 5 + 9 = 29. It is held to at least three frames, so a short sequence cannot give a
    // negative wait.
    steps.insert(steps.end(), {wait(targetAnimFrame), call([this] {
                  showBubble(hero, ECombatBubble::MaxHpUp);
                  // Only he gains maximum HP; the immunity goes to each chosen target.
                  self()->addBuffMaxHp(kqLadderAt(kMaxHp, getLevel()));
                  if (g_BuffSystem)
                      for (kqHero* target : targetList) g_BuffSystem->createBuff(hero, target, kImmuneBuff, 0, 0);
              }),
              wait(std::max(skillDurationTime - hitFrame - targetAnimFrame + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_RANGEWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    // The list is given away here and must not be used afterwards.
    runSteps(std::move(steps));
}

// ---- Heal of his own ----------------------------------------------------------------------------

kqPangde_2::kqPangde_2(kqHero* owner, int id) : kqAttackTemplate(owner, id), attackHitDelayTime(kqFrames(5)) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, kqFrames(15), ANIMATION_SEQUENCE_SKILL2);
}

void kqPangde_2::action() {
    if (!beginCast()) return;
    const kqVec2 home = self()->getFixPosition();
    // The effect shows at frame 15 and the heal follows five frames later, at frame 20. The amount
    // is worked out inside that step, from the maximum HP and level of that moment.
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] { targetEffects(*this, targetList); }),
              wait(attackHitDelayTime),
              call([this] { self()->addAndDecHp(std::ceil(self()->state().maxHp() * kqLadderAt(kHeal, getLevel())), false, 1, 0.0); }),
              wait(std::max(skillDurationTime - hitFrame - attackHitDelayTime + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_RANGEWAIT_TIME), call([this] {
                  // Cleared first, so the skill no longer counts as running when its end is
                  // reported.
                  actioning = false;
                  onSkillExecEnd();
              })});
}

// ---- Cavalry rally ------------------------------------------------------------------------------

kqPangde_3::kqPangde_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqPangde_3::action() {
    actioning = false;
    popupSkillBubble();
    // Fills the list the loop reads; he himself is strengthened only if he is in it and is
    // cavalry.
    chooseTargets();
    for (kqHero* target : targetList) {
        const rvHeroRecord* record = fighterOf(target)->getHeroRecord();
        if (!record || record->armsType.value_or(0) != EArmsType::EArmsType_Cavalry) continue;
        // The maximum HP share grows with the level, while the attack bonus is one fixed value.
        fighterOf(target)->addBuffMaxHp(kqLadderAt(kCavalryMaxHp, getLevel()));
        fighterOf(target)->addBuffPhysicAttack(kCavalryAttack);
        showBubble(target, ECombatBubble::PhysicAttackUp);
    }
}

// ---- Escape from one killing blow ---------------------------------------------------------------

kqPangde_4::kqPangde_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL4);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::DeathAttack;
}

void kqPangde_4::action() {
    actioning = false;
    if (trigged) return;
    // Set before the rest, so if anything below leads back into action(), it returns at once.
    trigged = true;
    popupSkillBubble();
    self()->setImmuneDeathAttack(true);
    // He is lifted up to a share of his maximum HP instead of being given that share on top. With
    // a share of 0.2, maximum 1000 and 50 HP left, the floor is 200 and he gains 150. With 300
    // left the difference is -100, and the minimum of 1 turns it into a gain of 1, so the call
    // cannot take HP away.
    const double floor = self()->state().maxHp() * kqLadderAt(kHpFloor, getLevel());
    self()->addAndDecHp(std::ceil(std::max(floor - self()->state().hp(), 1.0)), false, 1, 0.0);
    // Plays the escape once and then goes to the weak idle; without an animation part, the
    // immunity and the HP still hold.
    if (self()->animationPart()) self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f);
    kqSkillLine(hero, "escapes a killing blow");
}
