/*
 * Builds big-skill casts as lists of timed steps (moves, waits and calls) that each action()
 * assembles after its targets are found and hands to runSteps. Targets come first, so a cast with
 * nobody to act on never starts its scene. The travelling strikes run out, wait for the hit frame,
 * apply the effect and run home; the buff and heal casts open with riseSteps instead. The steps
 * capture the skill itself and read its fields when they run, so the skill must outlive its
 * sequence and a target list changed midway is seen by later steps.
 */
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

#include <algorithm>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"

namespace {
// The daze buff: a strike that gives it interrupts the struck heroes' skills.
constexpr int kDazeBuff = 2;
}  // namespace

// ---- Shared steps --------------------------------------------------------------------------------

kqBigSkillTemplate::kqBigSkillTemplate(kqHero* owner, int id, int side, int target, int sub, double hit)
    : kqAttackTemplate(owner, id) {
    sideType = side;
    targetType = target;
    subTargetType = sub;
    // A time in the unit of wait(), not a frame number: the strikes pass 25.0 / 30.0, about 0.83.
    hitFrame = hit;
    sequenceName = ANIMATION_SEQUENCE_SKILL1;
}

void kqBigSkillTemplate::skeletonRise() { riseStep(false); }

// The callback is optional and is moved into the closing step. It is tested there because calling
// an empty std::function throws.
std::vector<kqTimedStep> kqBigSkillTemplate::riseSteps(std::function<void()> atFocusEnd) {
    return {call([this] {
                skeletonRise();
                focusStart();
            }),
            wait(hitFrame), call([this, atFocusEnd = std::move(atFocusEnd)] {
                focusEnd();
                if (atFocusEnd) atFocusEnd();
            })};
}

// The running flag falls before onSkillExecEnd, so whatever the hook starts or checks sees this
// skill as finished.
std::vector<kqTimedStep> kqBigSkillTemplate::homeSteps(kqVec2 home) {
    return {moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                actioning = false;
                castLine("ends");
                onSkillExecEnd();
            })};
}

void kqBigSkillTemplate::castLine(const char* what) const {
    echo(std::string(self()->getForceType() == ForceType::Left ? "left " : "right ") + self()->getHeroName() +
         " big skill " + std::to_string(skillId) + " " + what);
}

// ---- Melee ---------------------------------------------------------------------------------------

kqBaseSuperSkill::kqBaseSuperSkill(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Default, ESubTargetType::Row, 25.0 / 30.0) {}

void kqBaseSuperSkill::action() { cast(true); }

// Shared by the active strike and the passive one, which differ only in their gate and in logging
// the start. With no target the flag is lowered again and nothing has been paused, so no focus
// scene is left waiting for an end.
void kqBaseSuperSkill::cast(bool logStart) {
    actioning = true;
    if (logStart) castLine("starts");
    chooseTargets();
    if (targetList.empty()) {
        actioning = false;
        return;
    }
    if (g_CombatSystem) g_CombatSystem->pauseExclude(hero);
    // Both ends of the run are worked out now and stored in the move steps. Only the first target
    // decides where the caster stands, however many are struck.
    const kqVec2 home = self()->getFixPosition();
    const kqVec2 strike = fighterOf(targetList.front())->getBeattackPosition(hero);
    self()->setMovingFlag(true);
    self()->setDesPos(strike.x, strike.y);
    const double d = sequenceDuration();
    skillDurationTime = d;
    std::vector<kqTimedStep> steps = {moveTo(FIGHT_CHARGE_TIME, strike), call([this] {
                                                if (g_DarkNode) g_DarkNode->showDarkNode(hero);
                                                skeletonRise();
                                            }),
                                            wait(hitFrame), call([this] { focusEnd(); })};
    // The focus has already ended at hitFrame, so with a delay the field is moving again when the
    // blow lands. The delay is not taken off the later wait; it pushes the whole return back.
    if (delayFrame > 0) steps.push_back(wait(delayFrame));
    // The caster stays until the sequence has played out plus skillDurationDelayTime. With d =
    // 1.2, hitFrame = 0.83 and a delay of 0.3 that is 0.67; with d = 0.4 the sum is -0.13 and the
    // floor of 0.1 applies.
    steps.insert(steps.end(), {call([this] { hitStep(); }), wait(std::max(d - hitFrame + skillDurationDelayTime, 0.1)),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                                   restStep();
                                   self()->setMovingFlag(false);
                               }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] {
                                   actioning = false;
                                   self()->setMovingFlag(false);
                                   castLine("ends");
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
    popupSkillBubble();
}

void kqBaseSuperSkill::hitStep() {
    // triggerBuff must stay on the left of the &&: it applies the buffs as well as reporting
    // success, and behind the id test it would be skipped for skills without the daze buff. It is
    // called once per strike, before the damage, so one result decides the interruption for every
    // target.
    const bool interrupts = triggerBuff() && (buffId1 == kDazeBuff || buffId2 == kDazeBuff);
    focusEnd();
    for (kqHero* target : targetList) {
        // Comes before the damage, so a target that then takes none still has its skill broken
        // off.
        if (interrupts && fighterOf(target)->getCurrentSkill()) fighterOf(target)->getCurrentSkill()->breakSkill();
        const kqDamageOutcome hit = g_CombatFormula ? g_CombatFormula->calcDamage(hero, target, this) : kqDamageOutcome{};
        // A target without damage gets neither the hit animation nor the custom action, but the
        // loop goes on to the others.
        if (hit.damage <= 0) continue;
        fighterOf(target)->playBehitAnimation(skillRecord ? effectId(skillRecord->hitEffectId) : -1);
        if (customExtraAction) customExtraAction(target);
    }
}

// The gate is asked before targets are chosen or anyone is paused, so a refusal leaves only the
// running flag to lower.
void kqBasePassiveSuperSkill::action() {
    if (!isCanTrigger()) {
        actioning = false;
        return;
    }
    cast(false);
}

// ---- Centre --------------------------------------------------------------------------------------

kqBaseCenterSuperSkill::kqBaseCenterSuperSkill(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Default, ESubTargetType::Row, 25.0 / 30.0) {}

void kqBaseCenterSuperSkill::action() {
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // Depends on the caster's side alone, not on where the targets stand.
    const kqVec2 strike = kqCombatDefine::getFormationCenterPos(self()->getForceType());
    self()->setMovingFlag(true);
    self()->setDesPos(strike.x, strike.y);
    const double d = sequenceDuration();
    skillDurationTime = d;
    std::vector<kqTimedStep> steps = {moveTo(FIGHT_CHARGE_TIME, strike), call([this] {
                                                skeletonRise();
                                                focusStart();
                                            }),
                                            wait(hitFrame), call([this] { focusEnd(); })};
    if (delayFrame > 0) steps.push_back(wait(delayFrame));
    // The target list is read when the blow lands, not when the steps are built. The wait follows
    // the melee rule with a fixed 0.3 after the sequence and the same floor of 0.1.
    steps.insert(steps.end(), {call([this] { strikeStep(targetList); }), wait(std::max(d - hitFrame + 0.3, 0.1)),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                                   restStep();
                                   self()->setMovingFlag(false);
                               }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    runSteps(std::move(steps));
    popupSkillBubble();
}

// ---- Buff, heal, MP ------------------------------------------------------------------------------

kqBaseSuperAddBuffSkill::kqBaseSuperAddBuffSkill(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Self, ETargetType::Random_1, ESubTargetType::All, 0) {}

kqBuffLook kqBaseSuperAddBuffSkill::buffLook() const { return kqBuffLook::JuDunTieJia; }

void kqBaseSuperAddBuffSkill::action() {
    if (!beginCast()) return;  // the targets only tell whether anyone is there: the buffs choose their own
    // The buffs wait for the end of the focus, which comes after hitFrame. The constructor sets
    // that to 0, so they land right after the rise unless a kit moves the hit frame.
    std::vector<kqTimedStep> steps = riseSteps([this] {
        triggerBuff();
        popupSkillBubble();
    });
    // The rest begins 0.4 after the sequence ends: a duration of 1.0 with hitFrame 0 waits 1.4.
    // The caster never left its cell, so there is no move home.
    steps.insert(steps.end(), {wait(std::max(skillDurationTime - hitFrame + 0.4, 0.1)), call([this] { restStep(); }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] {
                                   castLine("ends");
                                   endStep(false);
                               })});
    runSteps(std::move(steps));
}

kqBaseSuperCureHpSkill::kqBaseSuperCureHpSkill(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Self, ETargetType::Random_1, ESubTargetType::All, 0) {}

// A custom action replaces the healing entirely. It runs once and receives no target, so it has to
// go through the target list itself.
void kqBaseSuperCureHpSkill::cureStep() {
    if (customCureAction)
        customCureAction();
    else
        healTargets();
}

void kqBaseSuperCureHpSkill::action() {
    if (!beginCast()) return;
    const kqVec2 home = self()->getFixPosition();
    // cureStep is virtual and is called when the focus ends, so a subclass changes what the cast
    // does without rebuilding the sequence.
    std::vector<kqTimedStep> steps = riseSteps([this] { cureStep(); });
    steps.insert(steps.end(), {wait(std::max(skillDurationTime - hitFrame + 0.2, 0.1)),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] {
                                   castLine("ends");
                                   endStep(false);
                               })});
    runSteps(std::move(steps));
    // Stands outside the step list, so the buffs do not wait for hitFrame as the healing does.
    triggerBuff();
    popupSkillBubble();
}

// Overrides the whole step, so a customCureAction set on an MP skill is not consulted. addMpValue
// is read at the hit, which lets a kit set it after construction.
void kqBaseSuperCureMpSkill::cureStep() { changeTargetsMp(addMpValue); }
