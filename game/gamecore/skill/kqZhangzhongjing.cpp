/*
 * Runs heals, a raise, a missile, a row strike and a cleansing as chains of timed steps. An action
 * first picks its targets or checks its conditions, then queues the steps, and the HP changes
 * happen inside them at the hit frame. The healing skills share two helpers, one that charges the
 * healer and one that heals by a share of maximum HP, and call them in that order. The running
 * flag is raised at the start and must fall on every way out; the missile skill leaves that to the
 * hit or to a time limit.
 */
#include "game/gamecore/skill/kqZhangzhongjing.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/effect/kqSpineBaseMissileEffect.hpp"
#include "game/gamecore/skill/kqMateng.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

namespace {

// Every heal first costs the healer that share of his current HP.
void payHealCost(kqHero* healer, double share) { fighterOf(healer)->addAndDecHp(-fighterOf(healer)->state().hp() * share, false, 1); }

// A share of the hero's maximum HP given back; a fallen hero rises with it.
void healShare(kqHero* target, double share, int effectId) {
    // The base is the maximum, not the missing HP: a share of 0.2 on a maximum of 5000 gives 1000
    // however hurt the hero is.
    fighterOf(target)->addAndDecHp(fighterOf(target)->state().maxHp() * share, false, 1);
    // An id of 0 or less means a heal without an effect, which the weakest-ally heal uses.
    if (g_EffectSystem && effectId > 0) g_EffectSystem->createInstantEffect(target, effectId);
}

}  // namespace

// ---- Heal of the weakest ------------------------------------------------------------------------

kqZhangzhongjing_0::kqZhangzhongjing_0(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MinHpPercent, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
}

void kqZhangzhongjing_0::action() {
    // A use that cannot begin stops here, before any step is queued and so before any HP is paid.
    if (!beginUse()) return;
    const double d = sequenceDuration();
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  // The cost is taken at the hit frame from the HP he has then. At 1000 HP and a
                  // share of 0.1 he pays 100, and if he is his own target the heal comes on top of
                  // the remaining 900.
                  payHealCost(hero, kqLadderAt(kZhangzhongjingHealCost, getLevel()));
                  // The raise goes to each hero just healed.
                  for (kqHero* target : targetList) {
                      // Healing before the raise keeps the fifth based on the maximum as it stood:
                      // 1000 of 5000. In the other order the heal would grow with the raise.
                      healShare(target, kZhangzhongjingHealShare, 0);
                      fighterOf(target)->addBuffMaxHpNoAddCurr(kMaxHpRaise);
                  }
              }),
              wait(std::max(d - hitFrame + 0.3, 0.1)), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] { endStep(false); })});
}

// ---- Raising the fallen -------------------------------------------------------------------------

kqZhangzhongjing_1::kqZhangzhongjing_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Self, ETargetType::Random_1_Died, ESubTargetType::All, kqFrames(25)) {}

// Sets the flag and duration itself, picks the first fallen ally, then adds its own ending to the
// steps from riseSteps. Both raises happen in the one callback, so the healer is charged once for
// the two.
void kqZhangzhongjing_1::action() {
    actioning = true;
    skillDurationTime = sequenceDuration();
    chooseTargets();
    // Nobody to raise: the flag must fall again here, since no step will be queued to lower it.
    if (targetList.empty()) {
        actioning = false;
        return;
    }
    const double d = skillDurationTime;
    // Read before any step moves him, as the retreat at the end goes back to this point.
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps([this] {
        payHealCost(hero, kqLadderAt(kZhangzhongjingHealCost, getLevel()));
        // This loop has to finish before the second draw, so that the hero it raised no longer
        // counts as fallen. With two fallen heroes of 4000 maximum HP, the first gets 800 and the
        // second 1000.
        for (kqHero* target : targetList) healShare(target, kFirstShare, kZhangzhongjingHealEffect);
        // The second is drawn among those still fallen.
        for (kqHero* target : kqTargetHandler::selectTarget(hero, this, ESideType::Self, ETargetType::Random_1_Died,
                                                            ESubTargetType::All, getTargetSexType()))
            healShare(target, kSecondShare, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
    });
    // The two waits together fill the time after the hit. For a 2 s sequence with the hit at 25/30
    // s they are 5/30 s and 1.3 s, and then he walks home.
    steps.insert(steps.end(), {wait(attackHitDelayTime), wait(std::max(d - hitFrame - attackHitDelayTime + 0.3, 0.1)),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] {
                                   // The flag falls before the end hook, so whatever the hook sets
                                   // off already finds this skill finished.
                                   actioning = false;
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
}

// ---- Missile at the strongest -------------------------------------------------------------------

kqZhangzhongjing_2::kqZhangzhongjing_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MaxHp, kqFrames(16), ANIMATION_SEQUENCE_SKILL2);
}

// Launches the missile, then pays and heals in the next step without waiting for the hit. The
// steps do not lower the running flag: myHitAction does it when the missile lands, or update once
// too much time has passed.
void kqZhangzhongjing_2::action() {
    // Time left over from the previous use would otherwise count towards the limit in update and
    // lower the flag too early.
    accumTime = 0;
    if (!beginCast()) return;
    const double d = skillDurationTime;
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  // This leaves only the launching step; the cost and the heal in the next one
                  // still take place.
                  if (!g_EffectSystem) return;
                  for (kqHero* target : targetList)
                      if (auto* missile =
                              dynamic_cast<kqSpineBaseMissileEffect*>(g_EffectSystem->createMissileEffect(hero, target, this)))
                          missile->setCustomHitAction([this](kqHero* struck) { myHitAction(struck); });
              }),
              call([this] {
                  // Paid before the ally is chosen, so the cost can make him the one with the
                  // least HP. At 1000 HP and a share of 0.2 he drops to 800 and then comes before
                  // an ally at 900.
                  payHealCost(hero, kqLadderAt(kCost, getLevel()));
                  // The heal goes to the ally of his side with the least HP.
                  for (kqHero* ally : kqTargetHandler::selectTarget(hero, this, ESideType::Self, ETargetType::Condition_MinHp,
                                                                    ESubTargetType::All, getTargetSexType()))
                      healShare(ally, kZhangzhongjingHealShare, kZhangzhongjingHealEffect);
              }),
              wait(std::max(d - hitFrame + 0.3, 0.1)), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([] {})});
}

void kqZhangzhongjing_2::update(double dt) {
    accumTime += dt;
    // Covers a missile that never reports a hit: more than 3 s after the start, the skill stops
    // counting as running.
    if (accumTime > 3) actioning = false;
}

void kqZhangzhongjing_2::myHitAction(kqHero* target) {
    if (target && g_CombatFormula) {
        // The damage is based on the target's HP rather than on the healer's attack: a share of
        // 0.2 on a maximum of 10000 gives a base of 2000.
        const kqDamageOutcome hit = g_CombatFormula->calcDamage(hero, target, this, true, kTargetHpShare, EDamageHpCalc::Target);
        if (hit.damage > 0) fighterOf(target)->playBehitAnimation(kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    }
    // Reached with or without a target or damage, so an arriving missile ends the skill in every
    // case.
    actioning = false;
    onSkillExecEnd();
}

// ---- Row strike by depth ------------------------------------------------------------------------

kqZhangzhongjing_3::kqZhangzhongjing_3(kqHero* owner, int id) : kqBaseDoubleNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Row;
}

double kqZhangzhongjing_3::getDamageRatio(const kqHero* target) const {
    // The factor depends on the target's place in targetList, so the list must hold this use's
    // targets when the ratio is asked. A ladder value of 0.9 with a factor of 0.5 would give 0.45.
    return kqLadderAt(kRatio, getLevel()) * kqMateng_0::depthFactor(target, targetList);
}

// ---- Clearing this round's debuffs --------------------------------------------------------------

namespace {
// Without a round object the answer is 0, which equals the starting value of lastTriggerRound, so
// the cleansing then counts as already used.
int zhangzhongjingRound() { return g_CombatRound ? g_CombatRound->getCurRound() : 0; }
}  // namespace

kqZhangzhongjing_4::kqZhangzhongjing_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, kqFrames(16), ANIMATION_SEQUENCE_SKILL4);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::clearDebuff;
}

bool kqZhangzhongjing_4::checkTriggerRate() {
    if (lastTriggerRound == zhangzhongjingRound()) return false;
    // The ladder holds fractions while the roll takes per mille: 0.3 becomes 300. The round check
    // above comes first, so a used-up round draws no number.
    return kqCombatFormula::isSucceedRate(kqLadderAt(kRate, getLevel()) * 1000);
}

void kqZhangzhongjing_4::action() {
    // The round is checked again for callers that did not go through checkTriggerRate. Leaving
    // here without a debuff to clear does not use up the round.
    if (lastTriggerRound == zhangzhongjingRound() || !g_BuffSystem || !g_BuffSystem->hasDebuffThisRound(self()->getForceType())) {
        actioning = false;
        return;
    }
    actioning = true;
    // Marked at the start and not at the hit frame, so a second trigger during the wind-up is
    // refused.
    lastTriggerRound = zhangzhongjingRound();
    const double d = sequenceDuration();
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  if (!g_CombatSystem) return;
                  // The allies are listed at the hit frame, so the cleansing works on the side as
                  // it stands then.
                  for (kqHero* ally : g_CombatSystem->getHeros(self()->getForceType(), true)) {
                      g_BuffSystem->removeHeroAllDebuffThisRound(ally);
                      if (g_EffectSystem)
                          g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
                  }
              }),
              wait(std::max(d + 0.3 - hitFrame, 0.1)), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] { endStep(false); })});
    triggerBuff();
    popupSkillBubble();
}
