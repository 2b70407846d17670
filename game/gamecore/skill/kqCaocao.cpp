/*
 * Registers six skills for one hero and plays the three non-basic attacks as chains of timed
 * steps: the rise, a wait to the hit frame, the blow, a pause, the rest pose and the end of the
 * use. They are tied together by the YiTian count on the hero's energy part. Kills by the strike
 * on the weakest raise it, the big skill's damage ratio reads it, and the fight-back empties it
 * once five are held. The entry passive uses no steps and finishes within its one call.
 */
#include "game/gamecore/skill/kqCaocao.hpp"

#include <algorithm>
#include <memory>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

namespace {

// Gives 0 for a null hero or a fighter without an energy part, so damage ratios can use it
// unchecked.
int yiTianOf(const kqHero* hero) { return hero && fighterOf(hero)->energyPart() ? fighterOf(hero)->energyPart()->getYiTian() : 0; }

}  // namespace

KQ_DEFINE_SKILLS(Caocao) {
    registry.registerSkill(SKILLID_CAOCAO_0, kqSkillMaker<kqCaocao_0>());
    registry.registerSkill(SKILLID_CAOCAO_1, kqSkillMaker<kqCaocao_1>());
    registry.registerSkill(SKILLID_CAOCAO_2, kqSkillMaker<kqCaocao_2>());
    registry.registerSkill(SKILLID_CAOCAO_3, kqSkillMaker<kqCaocao_3>());
    registry.registerSkill(SKILLID_CAOCAO_4, kqSkillMaker<kqCaocao_4>());
    registry.registerSkill(SKILLID_CAOCAO_5, kqSkillMaker<kqCaocao_5>());
}

// ---- Normal attack ------------------------------------------------------------------------------

kqCaocao_0::kqCaocao_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(6), nullptr);
    sequenceName = ANIMATION_SEQUENCE_PHYATTACK;
}

double kqCaocao_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Big skill ----------------------------------------------------------------------------------

kqCaocao_1::kqCaocao_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

double kqCaocao_1::getDamageRatio(const kqHero*) const {
    // The guide's ratio replaces the whole sum, so neither level nor points change it during that
    // battle.
    if (g_FirstCaocaoGuide) return kGuideRatio;
    // The points add to the ladder value and do not multiply it: 0.95 with 4 points held gives
    // 0.95 + 0.4 = 1.35. No upper limit is set here.
    return kqLadderAt(kRatio, getLevel()) + kPerYiTian * yiTianOf(hero);
}

void kqCaocao_1::action() {
    kqSkillLine(hero, "big skill starts");
    if (!beginUse()) return;
    if (g_CombatSystem) g_CombatSystem->pauseExclude(hero);
    // Both positions are taken before the charge moves him. The retreat step runs much later and
    // needs the place he started from, not the one he struck from.
    const kqVec2 home = self()->getFixPosition();
    // Taking the front target relies on the beginUse check above, which turns the use away when
    // nobody is left to strike.
    const kqVec2 strike = fighterOf(targetList.front())->getBeattackPosition(nullptr);
    self()->setMovingFlag(true);
    self()->setDesPos(strike.x, strike.y);
    // The steps hold a pointer to this skill, so it must outlive them. The wait after the blow is
    // what remains of the sequence plus 9 frames, and at least 3 frames: a hit at frame 25 of 40
    // leaves 40 - 25 + 9 = 24 frames, while a sequence shorter than its hit frame still gets the
    // 3.
    runSteps({moveTo(FIGHT_CHARGE_TIME, strike), call([this] {
                  if (g_DarkNode) g_DarkNode->showDarkNode(hero);
                  riseStep(false);
                  // The list is looked at again because this step runs only after the charge.
                  if (g_EffectSystem && !targetList.empty())
                      g_EffectSystem->createInstantEffect(targetList.front(),
                                                          kqSkillEffectOf(*this, &kqSkillRecord::riseAttackEffectId));
              }),
              wait(hitFrame), call([this] {
                  focusEnd();
                  strikeStep(targetList);
              }),
              wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))), moveTo(FIGHT_RETREAT_TIME, home),
              call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  // The use is marked over before onSkillExecEnd, so whatever that call sets off
                  // already finds this skill idle.
                  actioning = false;
                  self()->setMovingFlag(false);
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    // Called as soon as the steps are handed over, not from the hit step, so it does not wait for
    // the blow.
    triggerBuff();
    popupSkillBubble();
}

// ---- Strike on the weakest ----------------------------------------------------------------------

kqCaocao_2::kqCaocao_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MinHpPercent, kqFrames(25), ANIMATION_SEQUENCE_SKILL2);
    // The fight-back's constructor sets the same flag, so having either skill is enough. The hero
    // is tested first because self() would otherwise be used without an owner.
    if (hero && self()->energyPart()) self()->energyPart()->visYiTian = true;
}

double kqCaocao_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqCaocao_2::action() {
    if (!beginUse()) return;
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  for (kqHero* target : targetList) {
                      if (g_EffectSystem)
                          g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::riseAttackEffectId));
                      // Damage is worked out target by target here, instead of through strikeStep,
                      // so that each outcome's killed flag can be read below.
                      const kqDamageOutcome hit =
                          g_CombatFormula ? g_CombatFormula->calcDamage(hero, target, this) : kqDamageOutcome{};
                      if (hit.damage > 0) fighterOf(target)->playBehitAnimation(kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
                      // One call for each target killed. A point gained here adds 0.1 to the big
                      // skill's ratio and counts towards the fight-back's five.
                      if (hit.killed && self()->energyPart()) self()->energyPart()->addYiTian();
                  }
              }),
              wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))), call([this] { restStep(); }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
}

// ---- Fight-back ---------------------------------------------------------------------------------

kqCaocao_3::kqCaocao_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(20), ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::FightBack;
    if (hero && self()->energyPart()) self()->energyPart()->visYiTian = true;
}

double kqCaocao_3::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqCaocao_3::action() {
    // Too few points end the use at once. Passing this test also proves that the energy part
    // exists, since yiTianOf gives 0 without one, and the unchecked call below depends on that.
    if (yiTianOf(hero) < kPointsNeeded) {
        actioning = false;
        return;
    }
    // Takes the count to zero and does not subtract five: with 7 points held, none stay for the
    // next fight-back.
    self()->energyPart()->clearYiTian();
    // The points are spent even when nobody is left to strike.
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  if (g_EffectSystem)
                      g_EffectSystem->createBombEffect(
                          hero, self()->getForceType(),
                          kqCombatDefine::getFormationRowCenterPos(self()->getForceType(), self()->getFormationIndex()),
                          kqSkillEffectOf(*this, &kqSkillRecord::riseAttackEffectId), 0);
                  strikeStep(targetList);
              }),
              wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))), moveTo(FIGHT_RETREAT_TIME, home),
              call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  // Points gained while it struck are lost too.
                  if (self()->energyPart()) self()->energyPart()->clearYiTian();
                  // On a long sequence update has already cleared this; the chain clears it again
                  // at its real end.
                  actioning = false;
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
    // Restarts the clock that update reads. Without this, time left from an earlier use would
    // already be past the limit, and the next fight-back would give up the round on its first
    // update.
    accumTime = 0;
    kqSkillLine(hero, "fights back");
}

// Only the flag falls when the time is up; the queued steps are left alone. The test is strict:
// with steps of 0.25 s, the fourth reaches exactly 1 and still holds, and the fifth, at 1.25, lets
// go.
void kqCaocao_3::update(double dt) {
    accumTime += dt;
    if (accumTime > kHoldsTheFloor) actioning = false;
}

// ---- Entry passive ------------------------------------------------------------------------------

kqCaocao_4::kqCaocao_4(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqCaocao_4::action() {
    // Nothing here is spread over time, so the use can be marked over before the work is done.
    actioning = false;
    popupSkillBubble();
    targetList = kqTargetHandler::selectTarget(hero, this, getSideType(), getTargetType(), getSubTargetType(),
                                               getTargetSexType());
    // The selection may hold fighters of any country; those who are not Wei are passed over and
    // get no buff.
    for (kqHero* target : targetList)
        if (fighterOf(target)->getCountry() == ECountryType::ECountryType_Wei && g_BuffSystem)
            g_BuffSystem->createBuff(hero, target, kWeiBuff, 0, 0);
    // Outside the loop, so his own bonus comes once per entry, even when no Wei fighter was
    // selected.
    onExtraAction();
    kqSkillLine(hero, "passive skill fires");
}

void kqCaocao_4::onExtraAction() {
    const double bonus = kqLadderAt(kBonus, getLevel());
    self()->addBuffPhysicAttack(bonus);
    self()->addBuffMagicAttack(bonus);
}
