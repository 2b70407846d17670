/*
 * Builds each kind of attack as a list of timed steps that the caster then plays. An action()
 * raises the running flag, picks targets, measures the sequence and queues closures; hits, rest
 * pose and ending happen when those steps run, so they read targetList and the skill's fields as
 * they are then. Melee and magic lists lower the flag in their last step through endStep(), while
 * missile lists leave it up for hited() or the frame-time guard in update().
 */
#include "game/gamecore/skill/kqAttackTemplates.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"


// ---- Shared steps ----------------------------------------------------------------------------

double kqAttackTemplate::getDamageRatio(const kqHero* target) const {
    (void)target;
    if (!hasDamageRatioByLevel) return 1;
    return kqLadderAt(damageRatioByLevel, getLevel());
}

double kqAttackTemplate::sequenceDuration() const { return sequenceLength(sequenceName); }

void kqAttackTemplate::chooseTargets() {
    // Goes through the getters, not the raw fields, so that a charmed caster's swapped side and
    // random target apply to the hits too.
    targetList = kqTargetHandler::selectTarget(hero, this, getSideType(), getTargetType(), getSubTargetType(),
                                               getTargetSexType());
}

bool kqAttackTemplate::beginUse() {
    actioning = true;
    chooseTargets();
    if (targetList.empty()) actioning = false;
    return actioning;
}

bool kqAttackTemplate::beginCast() {
    skillDurationTime = sequenceDuration();
    return beginUse();
}

void kqAttackTemplate::healTargets() {
    for (kqHero* target : targetList) {
        if (g_CombatFormulaCure) g_CombatFormulaCure->calcCure(hero, target, this);
        if (g_EffectSystem && skillRecord) g_EffectSystem->createInstantEffect(target, effectId(skillRecord->hitEffectId));
    }
}

void kqAttackTemplate::changeTargetsMp(double amount) {
    for (kqHero* target : targetList) {
        fighterOf(target)->addAndDecMp(amount);
        // An amount of 0 counts as a gain here and shows the MpUp bubble.
        if (g_CombatBubble)
            g_CombatBubble->showBubble(target, amount >= 0 ? ECombatBubble::MpUp : ECombatBubble::MpDown, 0, 0, 1);
        if (g_EffectSystem && skillRecord) g_EffectSystem->createInstantEffect(target, effectId(skillRecord->hitEffectId));
    }
}

void kqAttackTemplate::riseStep(bool withCommon) {
    // The animation gets 0 when no common effect is asked for or there is no record, but -1 when
    // the record's own field is empty, since effectId() maps an empty id to -1.
    if (self()->animationPart())
        self()->animationPart()->setAnimation(sequenceName, false,
                                 withCommon && skillRecord ? effectId(skillRecord->commonEffectId) : 0);
    if (g_EffectSystem && skillRecord) g_EffectSystem->createInstantEffect(hero, effectId(skillRecord->riseEffectId));
}

void kqAttackTemplate::strikeStep(const std::vector<kqHero*>& targets, const std::function<void(kqHero*)>& onLanded) {
    for (kqHero* target : targets) {
        const kqDamageOutcome hit = g_CombatFormula ? g_CombatFormula->calcDamage(hero, target, this) : kqDamageOutcome{};
        // A target whose damage comes out at 0 stays in the list but plays no be-hit animation and
        // never reaches onLanded.
        if (hit.damage > 0) {
            fighterOf(target)->playBehitAnimation(skillRecord ? effectId(skillRecord->hitEffectId) : -1);
            if (onLanded) onLanded(target);
        }
    }
}

// Adds up frame time whether or not a use is running, so action() must put accumTime back to 0 for
// each use. It only lowers the flag: the end hook is not called, and a use at exactly 3 seconds
// still counts as running.
void kqAttackTemplate::guard(double& accumTime, double dt) {
    accumTime += dt;
    if (accumTime > kMissileGuardSeconds) actioning = false;
}

void kqAttackTemplate::restStep() {
    if (self()->animationPart()) self()->animationPart()->setAnimation(self()->getIdleWeakSequence(), true);
}

void kqAttackTemplate::endStep(bool melee) {
    if (melee) self()->setMovingFlag(false);
    // The flag goes down before the end hook, so whatever the hook reaches already finds this
    // skill finished.
    actioning = false;
    onSkillExecEnd();
}

void kqAttackTemplate::launchStep() {
    // Without an effect system no missile flies and none reports, so the use then lasts until the
    // guard in update() lowers the flag.
    if (!g_EffectSystem) return;
    for (kqHero* target : targetList) g_EffectSystem->createMissileEffect(hero, target, this);
}

void kqAttackTemplate::runSteps(std::vector<kqTimedStep> steps) { self()->runSteps(kqTimedSteps(std::move(steps))); }

kqTimedStep kqAttackTemplate::moveTo(double seconds, kqVec2 pos) const {
    return kqTimedStep::moveTo(static_cast<float>(seconds), self()->mover(), {pos.x, pos.y});
}

// ---- Melee -----------------------------------------------------------------------------------

void kqBaseNormalAttack::action() {
    if (!beginUse()) return;
    // After the strike the caster waits out the rest of the sequence: with d 1.2 and hitFrame 0.5
    // that is 0.7 s, and with d 0.4 it is the 0.1 s floor.
    const double d = sequenceDuration();
    // Both points are fixed now and copied into the move steps, so a target that shifts during the
    // charge does not bend the path.
    const kqVec2 home = self()->getFixPosition();
    kqVec2 stand = fighterOf(targetList.front())->getBeattackPosition(hero);
    // The offset follows the caster's side: with stand.x 600 and zhOffset 40, a Left caster stands
    // at 640 and any other at 560.
    if (zhOffset > 0)
        stand.x += static_cast<float>(self()->getForceType() == ForceType::Left ? zhOffset : -zhOffset);
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    runSteps({moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(true); }), wait(hitFrame),
              call([this] {
                  // Marks the first target that really lost HP, not the first in the list: if
                  // target one takes 0 damage, target two gets onFirstHited(). The flag is local
                  // to the step, and strikeStep() finishes before it goes out of scope.
                  bool first = true;
                  strikeStep(targetList, [&](kqHero* target) {
                      if (!first) return;
                      first = false;
                      onFirstHited(target);
                  });
              }),
              wait(std::max(d - hitFrame, 0.1)), moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  // Back home the caster may rest and stops counting as moving, but the skill
                  // itself keeps running until the normal wait has passed and endStep() is called.
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    // Rolled here at the start of the use, not at the strike; the delay handed to the buff system
    // covers the gap. triggerBuff() selects targets afresh, so with random targeting the buffed
    // heroes can differ from targetList.
    triggerBuff();
    popupSkillBubble();
}

double kqBaseDoubleNormalAttack::betweenSwings(double d) const { return std::max(std::min(d - hitFrame, 0.3), 0.1); }

// Drops needlessFrame from the tail and adds 0.3 s: d 1.2, needlessFrame 0.2 and hitFrame 0.5 give
// 0.8 s.
double kqBaseDoubleNormalAttack::afterLastSwing(double d) const {
    return std::max(d - needlessFrame - hitFrame + 0.3, 0.1);
}

bool checkSecondTurn(kqHero* caster) {
    // Cleared first so that a flag left up by an earlier attack cannot grant a swing. A passive
    // has to raise it before execPassiveSkill() returns, because it is read straight after.
    fighterOf(caster)->setAddAttackFlag(false);
    fighterOf(caster)->execPassiveSkill(EPassiveTriggerType::ReAttackCheck);
    return fighterOf(caster)->getAddAttackFlag();
}

void kqBaseDoubleNormalAttack::action() {
    if (!beginUse()) return;
    const double d = sequenceDuration();
    const kqVec2 home = self()->getFixPosition();
    const kqVec2 stand = fighterOf(targetList.front())->getBeattackPosition(nullptr);
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    // Asked after beginUse(), so a use without targets does not run the passives, and before the
    // list is built, because the answer decides how many steps it has.
    const bool twice = checkSecondTurn(hero);
    std::vector<kqTimedStep> steps = {moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(true); }), wait(hitFrame),
                                    call([this] { strikeStep(targetList); })};
    // The second swing repeats the rise and the strike on the same targetList; no new selection is
    // made between the two.
    if (twice) {
        steps.insert(steps.end(), {wait(betweenSwings(d)), call([this] { riseStep(true); }), wait(hitFrame),
                                   call([this] { strikeStep(targetList); })});
    }
    steps.insert(steps.end(), {wait(afterLastSwing(d)), moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                                   restStep();
                                   self()->setMovingFlag(false);
                               }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
}

void kqBaseBackAttack::action() {
    if (!beginUse()) return;
    const double d = sequenceDuration();
    const kqVec2 home = self()->getFixPosition();
    const kqVec2 stand = fighterOf(targetList.front())->getBeattackBehindPosition(hero);
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    runSteps({moveTo(FIGHT_CHARGE_TIME, stand), call([this] {
                  // The turn begins only on arrival behind the target and is undone once the
                  // caster is home. execEntry() also clears it, so a sequence cut short does not
                  // leave the next use turned round.
                  self()->setRackRotationing(true);
                  riseStep(true);
              }),
              wait(hitFrame), call([this] { strikeStep(targetList); }), wait(std::max(d - hitFrame, 0.1)),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  self()->setRackRotationing(false);
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    triggerBuff();
    popupSkillBubble();
}

void kqBaseNormalCenterAttack::action() {
    if (!beginUse()) return;
    const double d = sequenceDuration();
    const kqVec2 home = self()->getFixPosition();
    // The stand point depends on the caster's side alone, so the targets only decide whether the
    // attack starts.
    const kqVec2 stand = kqCombatDefine::getFormationCenterPos(self()->getForceType());
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    // The sequence is played on arrival and again 0.3 s later with the rise-attack effect, and the
    // strike follows a third of a second after that. These times are fixed; hitFrame only shapes
    // the tail, so d 1.5 and hitFrame 0.5 leave 1.3 s after the strike.
    runSteps({moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(false); }), wait(0.3), call([this] {
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
                  if (g_EffectSystem && skillRecord)
                      g_EffectSystem->createInstantEffect(hero, effectId(skillRecord->riseAttackEffectId));
              }),
              wait(10.0 / 30.0), call([this] { strikeStep(targetList); }), wait(std::max(d - hitFrame + 0.3, 0.1)),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    // The centre attack rolls no buffs.
    popupSkillBubble();
}

// ---- Magic -----------------------------------------------------------------------------------

void kqBaseMagicAttack::action() {
    if (!beginUse()) return;
    const double d = sequenceDuration();
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  // Written out instead of calling strikeStep() because the target effect belongs
                  // on every target, hurt or not, between its damage and its be-hit animation.
                  // hitTargetExtraAction sees only those whose damage was above 0.
                  for (kqHero* target : targetList) {
                      const kqDamageOutcome hit =
                          g_CombatFormula ? g_CombatFormula->calcDamage(hero, target, this) : kqDamageOutcome{};
                      if (g_EffectSystem && skillRecord)
                          g_EffectSystem->createInstantEffect(target, effectId(skillRecord->targetEffectId));
                      if (hit.damage > 0) {
                          fighterOf(target)->playBehitAnimation(skillRecord ? effectId(skillRecord->hitEffectId) : -1);
                          if (hitTargetExtraAction) hitTargetExtraAction(target);
                      }
                  }
                  // Runs once after the whole loop, even when no target was hurt.
                  if (hitAllExtraAction) hitAllExtraAction();
              }),
              wait(std::max(d - hitFrame + 0.3, 0.1)), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] { endStep(false); })});
    triggerBuff();
    popupSkillBubble();
}

void kqBaseMagicAttack2::action() {
    if (!beginUse()) return;
    const double d = sequenceDuration();
    // The delay lengthens the use instead of eating into the tail: with d 1.0, hitFrame 0.4 and
    // attackHitDelayTime 0.3, effects show at 0.4, hits land at 0.7 and the rest pose comes at
    // 1.3.
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  // Leaves this step only; the hits in the later step still come.
                  if (!g_EffectSystem || !skillRecord) return;
                  for (kqHero* target : targetList)
                      g_EffectSystem->createInstantEffect(target, effectId(skillRecord->targetEffectId));
              }),
              wait(attackHitDelayTime), call([this] {
                  // No onLanded is passed, so hitTargetExtraAction is not called in this kind,
                  // only the final callback.
                  strikeStep(targetList);
                  if (hitAllExtraAction) hitAllExtraAction();
              }),
              wait(std::max(d - hitFrame, 0.1)), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] { endStep(false); })});
    triggerBuff();
    popupSkillBubble();
}

void kqBaseDoubleMagicAttack::volleyEffects() {
    riseStep(false);
    if (!g_EffectSystem || !skillRecord) return;
    for (kqHero* target :
         kqTargetHandler::selectTarget(hero, this, addSideType, addTargetType, addTubTargetType, getTargetSexType()))
        g_EffectSystem->createInstantEffect(target, effectId(skillRecord->targetEffectId));
}

void kqBaseDoubleMagicAttack::volley(bool side) {
    // The side volley strikes a selection of its own and leaves targetList alone.
    if (side) {
        strikeStep(kqTargetHandler::selectTarget(hero, this, addSideType, addTargetType, addTubTargetType,
                                                 getTargetSexType()));
        return;
    }
    // The main volley picks its targets at the moment of the hit, not when the action starts.
    chooseTargets();
    strikeStep(targetList);
}

void kqBaseDoubleMagicAttack::action() {
    // Raised without beginUse() and its empty test: the steps run to their end even if a volley
    // finds nobody, and that volley then hits no one.
    actioning = true;
    skillDurationTime = sequenceDuration();
    const bool twice = checkSecondTurn(hero);
    // Each volley strikes 0.8 s in and waits out what is left: d 1.5 leaves 0.7 s, d 1.0 would
    // leave 0.2 and gets the 0.25 floor. A second volley therefore doubles the time before the
    // rest pose.
    const double rest = std::max(skillDurationTime - 0.8, 0.25);
    std::vector<kqTimedStep> steps;
    if (twice)
        steps = {call([this] { volleyEffects(); }), wait(0.8), call([this] { volley(true); }), wait(rest)};
    steps.insert(steps.end(), {call([this] { volleyEffects(); }), wait(0.8), call([this] { volley(false); }),
                               wait(rest), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
                               call([this] { endStep(false); })});
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
}

// ---- Missiles --------------------------------------------------------------------------------

void kqBaseMissileAttack::action() {
    actioning = true;
    accumTime = 0;
    const double d = sequenceDuration();
    skillDurationTime = d;
    chooseTargets();
    onCustomSelTargetList();
    if (targetList.empty()) {
        actioning = false;
        return;
    }
    // The list holds no endStep(), so playing it to the end does not finish the use; the flag
    // waits for hited() or the guard.
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] { launchStep(); }),
              wait(std::max(d - hitFrame + 0.3, 0.1)), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([] {})});
    popupSkillBubble();
}

void kqBaseMissileAttack::hited(kqHero* target, bool killed, double damage) {
    // Only a report that finds the use still running calls the end hook, so it runs at most once
    // per use, and not at all for a report that comes after the guard has lowered the flag.
    if (actioning) {
        actioning = false;
        onSkillExecEnd(target);
    }
    if (hitExtraAction) hitExtraAction(target, killed, damage);
    // Runs for every missile: three targets mean three calls, each rolling over a full new
    // selection.
    triggerBuff();
}

void kqBaseMissileAttack::update(double dt) { guard(accumTime, dt); }

void kqBaseDoubleMissileAttack::action() {
    // Reset before beginCast() can return, so a use without targets leaves no second volley or hit
    // count from the previous one.
    addAttack = false;
    curHitCount = 0;
    accumTime = 0;
    if (!beginCast()) return;
    const double d = skillDurationTime;
    addAttack = checkSecondTurn(hero);
    // Plays the sequence alone, without the rise effect that riseStep() would add.
    const auto play = [this] {
        if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
    };
    std::vector<kqTimedStep> steps = {call(play), wait(hitFrame), call([this] { launchStep(); })};
    if (addAttack)
        steps.insert(steps.end(), {wait(std::max(std::min(d - hitFrame, 0.3), 0.1)), call(play), wait(hitFrame),
                                   call([this] { launchStep(); })});
    steps.insert(steps.end(), {wait(std::max(d - needlessFrame - hitFrame + 0.3, 0.1)), call([this] { restStep(); }),
                               wait(FIGHT_NORMALWAIT_TIME), call([] {})});
    runSteps(std::move(steps));
    // Unlike the single missile attack, this one rolls its buffs once, at the start, and not at
    // each report.
    triggerBuff();
    popupSkillBubble();
}

void kqBaseDoubleMissileAttack::hited(kqHero* target, bool killed, double damage) {
    if (hitExtraAction) hitExtraAction(target, killed, damage);
    // Without a second volley the first report ends the use and the count stays 0. With one,
    // report 1 stops here and report 2 goes on. It counts missiles, not volleys, so two targets of
    // the first volley already make 2.
    if (addAttack && ++curHitCount < 2) return;
    if (actioning) {
        actioning = false;
        onSkillExecEnd();
    }
}

void kqBaseDoubleMissileAttack::update(double dt) { guard(accumTime, dt); }
