/*
 * Provides base big skills that other heroes' skills can build on: a blow on the whole target
 * list, missiles, three missiles at one target, and rains that go through the formation cells in
 * random order. An action resets its per-cast state, starts through beginCast, builds a list of
 * timed steps and gives it to runSteps. The running flag and the report through onSkillExecEnd are
 * separate: a missile's hit or a clock can lower the flag while the steps play on to the end.
 * Random orders and gaps are drawn when the list is built, not while it runs.
 */
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"

#include <algorithm>

#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/effect/kqSpineBaseMissileEffect.hpp"


// Takes its numbers from pictureRandomInt, while the gaps between drops come from kqCombatFormula;
// keep the two sources apart when changing either.
std::vector<int> pictureCellOrder(int n) { return kqUtil::getRandomIndex(n, n, kqCombatGlobal::pictureRandomInt); }

namespace {

// Gives a new gap on each call, between the base and the base plus the spread. A caller that also
// needs the total must keep the value it waited for.
double rainGap() { return kRainGapBase + kqCombatFormula::randomRange(0, kRainGapSpread); }

// Looks only among the chosen targets, so an enemy that was not drawn counts as an empty cell. It
// does not ask whether the target still lives.
kqHero* targetInCell(const std::vector<kqHero*>& targets, int cell) {
    for (kqHero* t : targets)
        if (fighterOf(t)->getFormationIndex() == cell) return t;
    return nullptr;
}

}  // namespace

// ---- Magic ---------------------------------------------------------------------------------------

kqBaseMagicSuper2Skill::kqBaseMagicSuper2Skill(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Default, ESubTargetType::All, 25.0 / 30.0) {}

// Only the picture of the attack, shown before the delay and the blow; kqBaseMagicSuperBombSkill
// has its own version of this step.
void kqBaseMagicSuper2Skill::targetEffects() {
    if (!g_EffectSystem || !skillRecord) return;
    for (kqHero* target : targetList) g_EffectSystem->createInstantEffect(target, effectId(skillRecord->targetEffectId));
}

void kqBaseMagicSuper2Skill::action() {
    if (!beginCast()) return;
    const double d = skillDurationTime;
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps([this] { targetEffects(); });
    // Without a delay the blow follows the effects directly, with no empty wait in between.
    if (attackHitDelayTime > 0) steps.push_back(wait(attackHitDelayTime));
    steps.insert(steps.end(),
                 {call([this] {
                      // Makes onFirstHited run at most once a blow, however many targets are
                      // damaged. The callback holds this local by reference, so strikeStep has to
                      // call it before returning.
                      bool first = true;
                      strikeStep(targetList, [&](kqHero*) {
                          if (!first) return;
                          first = false;
                          // Null is passed instead of the hero who was hit, so an override must
                          // not use its argument.
                          onFirstHited(nullptr);
                      });
                  }),
                  wait(std::max(d - hitFrame - attackHitDelayTime + 0.3, 0.1)), moveTo(FIGHT_RETREAT_TIME, home),
                  call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                      // The flag falls before the optional extra action and the report of the end,
                      // so both already see the skill as finished.
                      actioning = false;
                      castLine("ends");
                      if (hitAllExtraAction) hitAllExtraAction();
                      onSkillExecEnd();
                  })});
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
    castLine("starts");
}

kqBaseMagicSuperBombSkill::kqBaseMagicSuperBombSkill(kqHero* owner, int id) : kqBaseMagicSuper2Skill(owner, id) {
    // This delay is taken out of the closing wait. With 0.7 seconds left after the hit frame, 0.7
    // - 0.8 + 0.3 leaves 0.2; with less than 0.6 left the floor of 0.1 applies.
    attackHitDelayTime = 0.8;
}

void kqBaseMagicSuperBombSkill::targetEffects() {
    if (!g_EffectSystem || !skillRecord) return;
    const int enemy = kqCombatDefine::getFlipForceType(self()->getForceType());
    // One bomb at position 5 of the enemy side stands for the whole attack, wherever the targets
    // are. The blow still goes to targetList.
    kqBaseEffect* bomb = g_EffectSystem->createBombEffect(hero, enemy, kqCombatDefine::getCombatHeroPos(enemy, 5),
                                                          effectId(skillRecord->targetEffectId), 0);
    if (bomb) bomb->setScale(kBombScale);
}

// ---- Missiles ------------------------------------------------------------------------------------

kqBaseMissileSuperSkill::kqBaseMissileSuperSkill(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Default, ESubTargetType::All, 25.0 / 30.0) {}

void kqBaseMissileSuperSkill::action() {
    accumTime = 0;
    // Lets this cast report its end once more; left raised from the previous cast, endCast would
    // return without telling anyone.
    m_endTold = false;
    // Keeps the amount as it is before the launch step clears it, so it can still be read while
    // the missiles fly. A hero without an energy part has 0.
    curCongyi = self()->energyPart() ? self()->energyPart()->getCongYi() : 0;
    if (!beginCast()) return;
    const double d = skillDurationTime;
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps([this] {
        for (kqHero* target : targetList) {
            if (g_EffectSystem) g_EffectSystem->createMissileEffect(hero, target, this);
            // An id of -1 means no extra buff, and then no chance is rolled. Otherwise each target
            // gets its own roll at the launch, not at the hit; a rate of 0.3 is passed as 300.
            if (hitExtraBuffId != -1 && kqCombatFormula::isSucceedRate(hitExtraBuffRate * 1000) && g_BuffSystem)
                g_BuffSystem->createBuff(hero, target, hitExtraBuffId, 0, 0);
        }
        // Cleared after the loop, once the missiles for all targets have been created.
        if (self()->energyPart()) self()->energyPart()->clearCongYi();
    });
    steps.insert(steps.end(), {wait(std::max(d - hitFrame + 0.15, 0.1)), moveTo(FIGHT_RETREAT_TIME, home),
                               call([this] { restStep(); }), wait(FIGHT_RANGEWAIT_TIME), call([this] {
                                   castLine("ends");
                                   if (hitAllExtraAction) hitAllExtraAction();
                                   endCast();
                               })});
    runSteps(std::move(steps));
    popupSkillBubble();
    castLine("starts");
}

// The first hit lowers the flag while other missiles may still be flying, and each call fires the
// buff trigger again. The end is not reported here; that is left to the last step.
void kqBaseMissileSuperSkill::hited(kqHero*, bool, double) {
    actioning = false;
    triggerBuff();
}

void kqBaseMissileSuperSkill::update(double dt) {
    accumTime += dt;
    // Covers a cast in which no hit has lowered the flag in time. After a hit this does nothing,
    // and the last step reports the end.
    if (accumTime > kMissileGuardSeconds && actioning) {
        actioning = false;
        endCast();
    }
}

// Both the guard in update and the last step come here. If the guard was first, the step that is
// still queued finds m_endTold raised and reports nothing twice.
void kqBaseMissileSuperSkill::endCast() {
    if (m_endTold) return;
    m_endTold = true;
    onSkillExecEnd();
}

kqBaseMissileBombSuperSkill::kqBaseMissileBombSuperSkill(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Default, ESubTargetType::All, 15.0 / 30.0) {}

void kqBaseMissileBombSuperSkill::action() {
    accumTime = 0;
    if (!beginCast()) return;
    const double d = skillDurationTime;
    // The launch itself comes from launchStep. No home position is kept, because this list has no
    // retreat and he goes to rest where he stands.
    std::vector<kqTimedStep> steps = riseSteps([this] { launchStep(); });
    steps.insert(steps.end(), {wait(std::max(d - hitFrame, 0.1)), call([this] { restStep(); }),
                               wait(FIGHT_RANGEWAIT_TIME), call([this] {
                                   castLine("ends");
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
    castLine("starts");
}

// A hit only lowers the flag; onSkillExecEnd still waits for the last step.
void kqBaseMissileBombSuperSkill::hited(kqHero*, bool, double) { actioning = false; }

void kqBaseMissileBombSuperSkill::update(double dt) { guard(accumTime, dt); }

kqBaseMissileSuperSkillEx::kqBaseMissileSuperSkillEx(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Default, ESubTargetType::All, 25.0 / 30.0) {
    // The same number as the missiles that action sends.
    hitBubbleCount = 3;
}

// Sends one missile at the kept target and gives it the hit reaction passed in, which is how three
// launches share this code. Without a target or an effect system the launch is skipped.
void kqBaseMissileSuperSkillEx::launch(void (kqBaseMissileSuperSkillEx::*hitAction)(kqHero*)) {
    if (!g_EffectSystem || !target) return;
    // Only a skeletal missile carries a hit action of its own.
    if (auto* missile = dynamic_cast<kqSpineBaseMissileEffect*>(g_EffectSystem->createMissileEffect(hero, target, this)))
        missile->setCustomHitAction([this, hitAction](kqHero* t) { (this->*hitAction)(t); });
}

void kqBaseMissileSuperSkillEx::action() {
    accumTime = 0;
    if (!beginCast()) return;
    const double d = skillDurationTime;
    // The first target is kept for all three launches, so the list must not be empty here.
    target = targetList.front();
    std::vector<kqTimedStep> steps = riseSteps([this] { launch(&kqBaseMissileSuperSkillEx::myHitAction1); });
    // hitFrame2 and hitFrame3 count from the launch before, not from the start of the cast. That
    // is why the closing wait subtracts all three hit frames.
    steps.insert(steps.end(),
                 {wait(hitFrame2), call([this] { launch(&kqBaseMissileSuperSkillEx::myHitAction2); }), wait(hitFrame3),
                  call([this] { launch(&kqBaseMissileSuperSkillEx::myHitAction3); }),
                  wait(std::max(d - hitFrame - hitFrame2 - hitFrame3 + 0.35, 0.1)), call([this] { restStep(); }),
                  wait(FIGHT_RANGEWAIT_TIME), call([this] {
                      castLine("ends");
                      onSkillExecEnd();
                  })});
    runSteps(std::move(steps));
    popupSkillBubble();
    // Cleared for each cast; otherwise the second and third missiles would show a hit although the
    // first had done no damage.
    hitTargeted = false;
    castLine("starts");
}

// Carries the damage of the whole cast: the other two hit actions calculate none. The trigger at
// the end fires even when this hit did no damage.
void kqBaseMissileSuperSkillEx::myHitAction1(kqHero* t) {
    const kqDamageOutcome hit = g_CombatFormula ? g_CombatFormula->calcDamage(hero, t, this) : kqDamageOutcome{};
    if (hit.damage > 0) {
        hitTargeted = true;
        fighterOf(t)->playBehitAnimation(skillRecord ? effectId(skillRecord->hitEffectId) : -1);
    }
    if (hit.killed && g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::KillMpBack, 0, 0, 1);
    triggerBuff();
}

void kqBaseMissileSuperSkillEx::myHitAction2(kqHero* t) {
    // Only repeats the reaction to the blow, and only if the first missile has already done
    // damage. A missile that lands before that shows nothing.
    if (hitTargeted) fighterOf(t)->playBehitAnimation(skillRecord ? effectId(skillRecord->hitEffectId) : -1);
}

void kqBaseMissileSuperSkillEx::myHitAction3(kqHero* t) { myHitAction2(t); }

void kqBaseMissileSuperSkillEx::hited(kqHero*, bool, double) { actioning = false; }

void kqBaseMissileSuperSkillEx::update(double dt) { guard(accumTime, dt); }

// ---- Rains ---------------------------------------------------------------------------------------

kqBaseSuperMissileRainSkill::kqBaseSuperMissileRainSkill(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All, 25.0 / 30.0) {
    missilePathType = EPathType::Bezier;
}

void kqBaseSuperMissileRainSkill::drop(int cell) {
    // Counts the drops that have come due, including those that show nothing for lack of an effect
    // system.
    ++randomIndex;
    if (!g_EffectSystem) return;
    // A chosen target in the cell gets a real missile, which carries this skill.
    if (kqHero* t = targetInCell(targetList, cell)) {
        g_EffectSystem->createMissileEffect(hero, t, this);
        return;
    }
    // A burst on the cell, carrying no damage, also where an unchosen enemy stands.
    const int enemy = kqCombatDefine::getFlipForceType(self()->getForceType());
    g_EffectSystem->createMissileEffectPos(hero, EPathType::Bezier, self()->getPosition(),
                                           kqCombatDefine::getCombatHeroPos(enemy, cell),
                                           skillRecord ? effectId(skillRecord->flyEffectId) : -1,
                                           skillRecord ? effectId(skillRecord->targetEffectId) : -1);
}

void kqBaseSuperMissileRainSkill::action() {
    // Three separate orders, one for each wave. They are drawn before beginCast, so a refused cast
    // uses up random numbers too.
    randomList = pictureCellOrder(kCells);
    randomList2 = pictureCellOrder(kCells);
    randomList3 = pictureCellOrder(kCells);
    randomIndex = 0;
    accumTime = 0;
    if (!beginCast()) return;
    const double d = skillDurationTime;
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps();
    // Follows the planned time of the latest drop, starting at the hit frame because riseSteps has
    // already used that time.
    double t = hitFrame;
    for (const std::vector<int>* wave : {&randomList, &randomList2, &randomList3}) {
        for (int cell : *wave) {
            // The one value serves both the sum and the wait; a second call would give another gap
            // and put t out of step with the list.
            const double gap = rainGap();
            t += gap;
            steps.push_back(wait(gap));
            steps.push_back(call([this, cell] { drop(cell); }));
        }
    }
    steps.insert(steps.end(), {wait(std::max(d - t + 0.3, 0.1)), moveTo(FIGHT_RETREAT_TIME, home),
                               call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                                   actioning = false;
                                   onSkillExecEnd();
                                   castLine("ends");
                               })});
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
    // The clock must outlast the slowest part and is never under 4 seconds. With d = 2.0, t = 3.5
    // and a retreat and wait of 0.8 together, the candidates are 2.3, 4.3 and 4.0, so 4.3 holds.
    maxEndTime = std::max({d + 0.3, t + FIGHT_RETREAT_TIME + FIGHT_NORMALWAIT_TIME, 4.0});
    castLine("starts");
}

void kqBaseSuperMissileRainSkill::update(double dt) {
    accumTime += dt;
    if (accumTime > maxEndTime) actioning = false;
    // His death breaks the rain only while the flag is up. Once the clock has lowered it, the
    // remaining steps run out by themselves.
    if (actioning && self()->isDie()) {
        actioning = false;
        breakSkill();
    }
}

// Ends the cast early: the rise effect is taken away, he goes to rest, the end is forced, and the
// remaining steps are stopped so that no more drops follow.
void kqBaseSuperMissileRainSkill::breakSkill() {
    if (g_EffectSystem && skillRecord) g_EffectSystem->removeByEffectId(hero, effectId(skillRecord->riseEffectId));
    restStep();
    immediatelyEnd();
    self()->stopSteps();
}

kqBaseSuperFallRainSkil::kqBaseSuperFallRainSkil(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All, 25.0 / 30.0) {}

// Grows by 0.01 a level, then jumps at the top: level 1 gives 0.9, level 2 gives 0.91, level 9
// gives 0.98 and level 10 gives 1.
double kqBaseSuperFallRainSkil::getDamageRatio(const kqHero*) const {
    const int level = getLevel();
    if (level < 2) return 0.9;
    if (level >= 10) return 1;
    return 0.89 + 0.01 * level;
}

// Adds to the energy once a cast, because strike calls it only for the first damaging hit.
void kqBaseSuperFallRainSkil::onFirstHited(kqHero*) {
    if (self()->energyPart()) self()->energyPart()->addLongDan();
}

void kqBaseSuperFallRainSkil::strike(int cell) {
    ++randomIndex;
    const int enemy = kqCombatDefine::getFlipForceType(self()->getForceType());
    // The burst is shown on the cell whether or not a target stands there; the damage below does
    // not depend on it.
    if (g_EffectSystem && skillRecord)
        g_EffectSystem->createBombEffect(hero, enemy, kqCombatDefine::getCombatHeroPos(enemy, cell),
                                         effectId(skillRecord->riseAttackEffectId), 0);
    kqHero* t = targetInCell(targetList, cell);
    if (!t) return;
    // The damage falls in the same step as the burst, with no missile in flight between them.
    const kqDamageOutcome hit = g_CombatFormula ? g_CombatFormula->calcDamage(hero, t, this) : kqDamageOutcome{};
    // A hit without damage does not use up the first hit. If the first blow does 0 and the second
    // 120, onFirstHited runs at the second.
    if (hit.damage <= 0) return;
    fighterOf(t)->playBehitAnimation(skillRecord ? effectId(skillRecord->hitEffectId) : -1);
    if (!firstHit) {
        firstHit = true;
        onFirstHited(nullptr);
    }
}

void kqBaseSuperFallRainSkil::action() {
    randomList = pictureCellOrder(kCells);
    randomIndex = 0;
    // Has to be lowered for each cast, or onFirstHited would run only in the first one.
    firstHit = false;
    if (!beginCast()) return;
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps();
    for (int cell : randomList) {
        // The gap is fixed while the list is built. No running total is kept, since the retreat
        // follows the last strike directly.
        steps.push_back(wait(rainGap()));
        steps.push_back(call([this, cell] { strike(cell); }));
    }
    steps.insert(steps.end(), {moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] {
                                   // The running flag is lowered here, by the sequence itself, so
                                   // it stays up through the retreat and the closing wait.
                                   actioning = false;
                                   onSkillExecEnd();
                                   castLine("ends");
                               })});
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
}
