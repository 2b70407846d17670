/*
 * Gives passives and support skills their default trigger, targets and timings, and the actions
 * that use them. A passive lowers its running flag first and does all its work within action(), so
 * each early return leaves it idle. The active buff, heal and MP skills hand a list of timed steps
 * to runSteps and finish in its last step. Those steps read the skill's fields when they run, so
 * the skill must outlive them.
 */
#include "game/gamecore/skill/kqSupportTemplates.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"


namespace {

// `out` is echoDebug for what happens in every fight by the rules (a roll that fails), which
// only a trace of the fight wants to read.
void debugLine(const kqBaseSkill& skill, const std::string& what, void (*out)(std::string_view) = echo) {
    // A skill without an owner can still be logged: it reads as the right side with an empty name.
    const kqHero* h = skill.hero;
    out(std::string(h && fighterOf(h)->getForceType() == ForceType::Left ? "left " : "right ") +
         (h ? fighterOf(h)->getHeroName() : std::string()) + " skill " + std::to_string(skill.skillId) + ": " + what);
}

void setTargets(kqBaseSkill& skill, int side, int target, int sub) {
    skill.sideType = side;
    skill.targetType = target;
    skill.subTargetType = sub;
}

// Called from constructor bodies, after the base constructor has run, so these values replace
// whatever the base set.
void makePassive(kqBaseSkill& skill, int trigger) {
    skill.isPassiveSkill = true;
    skill.passiveTriggerType = trigger;
}

}  // namespace

// ---- Passives ----------------------------------------------------------------------------------

kqBaseAddAttackSkill::kqBaseAddAttackSkill(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    makePassive(*this, EPassiveTriggerType::ReAttackCheck);
}

void kqBaseAddAttackSkill::action() {
    actioning = false;
    if (!isCanTriiger()) {
        // The flag is written on both outcomes. Without this line a swing granted earlier could
        // still stand after a failed roll.
        self()->setAddAttackFlag(false);
        debugLine(*this, "no second swing");
        return;
    }
    triggerBuff();
    popupSkillBubble();
    self()->setAddAttackFlag(true);
    debugLine(*this, "second swing");
}

kqBaseTriggerBuffSkill::kqBaseTriggerBuffSkill(kqHero* owner, int id, int trigger) : kqAttackTemplate(owner, id) {
    makePassive(*this, trigger);
}

void kqBaseTriggerBuffSkill::action() {
    actioning = false;
    // Only a successful roll is logged; a failed one leaves no trace here.
    if (triggerBuff(true)) debugLine(*this, "buffs");
}

kqBaseAttackBuffSkill::kqBaseAttackBuffSkill(kqHero* owner, int id)
    : kqBaseTriggerBuffSkill(owner, id, EPassiveTriggerType::Attacking) {
    setTargets(*this, ESideType::LastTargetList, ETargetType::Default, ESubTargetType::All);
}

kqBaseBeattackBuffSkill::kqBaseBeattackBuffSkill(kqHero* owner, int id)
    : kqBaseTriggerBuffSkill(owner, id, EPassiveTriggerType::Beattacking) {
    setTargets(*this, ESideType::Self, ETargetType::Self, ESubTargetType::All);
}

kqBaseReviveAddBuffSkill::kqBaseReviveAddBuffSkill(kqHero* owner, int id)
    : kqBaseTriggerBuffSkill(owner, id, EPassiveTriggerType::Revived) {
    setTargets(*this, ESideType::Self, ETargetType::Self, ESubTargetType::All);
}

kqBaseRoundBeginBuffSkill::kqBaseRoundBeginBuffSkill(kqHero* owner, int id)
    : kqBaseTriggerBuffSkill(owner, id, EPassiveTriggerType::MyRoundBegin) {}

kqBaseRoundEndBuffSkill::kqBaseRoundEndBuffSkill(kqHero* owner, int id)
    : kqBaseTriggerBuffSkill(owner, id, EPassiveTriggerType::MyRoundEnd) {}

kqBasePreBuffSkill::kqBasePreBuffSkill(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    makePassive(*this, EPassiveTriggerType::InitEnter);
}

void kqBasePreBuffSkill::action() {
    actioning = false;
    // Everything below hangs on the roll: when it fails there is no show sequence, sound, rise
    // effect or extra action.
    if (!triggerBuff(true)) return;
    // The Show state reads the show sequence after its InitShow passives, so the hero shows
    // itself with this one.
    if (passiveTriggerType == EPassiveTriggerType::InitShow && !sequenceName.empty() && sequenceDuration() > 0) {
        // Reached only for a named sequence with a real length, so a missing animation does not
        // become the show sequence. The sound belongs to it and is skipped along with it.
        self()->setShowSequence(sequenceName);
        if (!sound.empty() && g_Audio) g_Audio->playSound(sound);
    }
    if (g_EffectSystem && skillRecord) g_EffectSystem->createInstantEffect(hero, effectId(skillRecord->riseEffectId));
    if (extraAction) extraAction();
    debugLine(*this, "entry buffs");
}

kqBaseDamage2CureHpBackSkill::kqBaseDamage2CureHpBackSkill(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    makePassive(*this, EPassiveTriggerType::InitEnter);
}

// No healing happens in this action. It hands the owner the chance, the share and a pointer to
// this skill, which must therefore live as long as the owner may use it.
void kqBaseDamage2CureHpBackSkill::action() {
    actioning = false;
    self()->addDamage2HpBackRate(damage2CureRate);
    self()->addDamage2HpBackPercent(damage2CurePercent);
    triggerBuff();
    self()->setDamage2HpBackSkill(this);
}

kqBaseDamage2CureSkill::kqBaseDamage2CureSkill(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    makePassive(*this, EPassiveTriggerType::InitEnter);
}

// Works as the rule above, but through the owner's separate set of values for healing out of
// damage taken, so a hero can carry both.
void kqBaseDamage2CureSkill::action() {
    actioning = false;
    self()->addDamage2CureRate(damage2CureRate);
    self()->addDamage2CurePercent(damage2CurePercent);
    triggerBuff();
    self()->setDamage2CureSkill(this);
}

kqBaseReviveSkill::kqBaseReviveSkill(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    makePassive(*this, EPassiveTriggerType::Died_End);
    setTargets(*this, ESideType::Self, ETargetType::Random_1, ESubTargetType::All);
}

void kqBaseReviveSkill::action() {
    actioning = false;
    // Without a round object the round counts as 0. The first attempt still passes, since 0 -
    // (-1000) is above the limit, and later ones are then held back.
    const int round = g_CombatRound ? g_CombatRound->getCurRound() : 0;
    // The limit is inclusive: with roundLimit 30, an attempt in round 5 blocks rounds up to 35,
    // and round 36 is the first that passes. The start value of -1000 lets the first attempt
    // through.
    if (round - lastRound <= roundLimit) {
        debugLine(*this, "no revive: too soon after the last attempt", echoDebug);
        return;
    }
    // Stored before the remaining checks, so an attempt that fails its chance uses up the waiting
    // time just like a revive.
    lastRound = round;
    if (isTriggered && isPassiveOnlyOnce) {
        debugLine(*this, "no revive: already used", echoDebug);
        return;
    }
    // Skips a hero that already has HP again by the time this passive runs.
    if (self()->state().hp() > 0) {
        debugLine(*this, "no revive: alive", echoDebug);
        return;
    }
    // Asked last, so a kit's roll is made only when nothing else prevents the revive.
    if (!checkReviveRate()) {
        debugLine(*this, "no revive: chance failed", echoDebug);
        return;
    }
    if (g_EffectSystem && skillRecord) g_EffectSystem->createInstantEffect(hero, effectId(skillRecord->riseEffectId));
    // Rounded up, so any positive share gives at least 1 HP: 0.5 of 1001 restores 501, and 0.5 of
    // 1 restores 1. It comes before the buffs and the extra action, which then find the hero with
    // HP.
    self()->addAndDecHp(std::ceil(self()->state().maxHp() * hpBack), false, 1);
    // Set only on success, so a failed chance does not spend the single use.
    isTriggered = true;
    triggerBuff();
    popupSkillBubble();
    if (extraExtraAction) extraExtraAction();
    debugLine(*this, "revives");
}

// ---- Active support ------------------------------------------------------------------------------

kqBaseBuffSkill::kqBaseBuffSkill(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    setTargets(*this, ESideType::Self, ETargetType::Random_1, ESubTargetType::All);
    sequenceName = ANIMATION_SEQUENCE_PHYATTACK;
    // Must follow the sequence name, whose length it reads. The value is not refreshed: a kit that
    // changes sequenceName later has to set t1 as well.
    t1 = sequenceDuration();
}

void kqBaseBuffSkill::action() {
    // Used both as the last step and when there is no target, so onSkillExecEnd is called either
    // way.
    const auto end = [this] {
        actioning = false;
        onSkillExecEnd();
    };
    if (!beginCast()) {
        echo("warning: kqBaseBuffSkill " + std::to_string(skillId) + " finds no target");
        end();
        return;
    }
    runSteps({call([this] { riseStep(false); }), wait(t1), call([this] {
                  // The result of the roll is ignored: the custom step and the hit effects play
                  // even when no buff was given.
                  triggerBuff(true, true);
                  if (customExtraAction) customExtraAction();
                  // Leaves only this step; the rest and the end still follow.
                  if (!g_EffectSystem || !skillRecord) return;
                  for (kqHero* target : targetList)
                      g_EffectSystem->createInstantEffect(target, effectId(skillRecord->hitEffectId));
              }),
              wait(t2), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call(end)});
}

kqBaseCureSkill::kqBaseCureSkill(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    setTargets(*this, ESideType::Self, ETargetType::Random_1, ESubTargetType::All);
    hitFrame = 0.25;
    sequenceName = ANIMATION_SEQUENCE_PHYATTACK;
}

void kqBaseCureSkill::cureStep() {
    // The custom action takes the place of healTargets and runs once, not once per target.
    if (customCureAction)
        customCureAction();
    else
        healTargets();
}

void kqBaseCureSkill::action() {
    if (!beginCast()) {
        echo("warning: skill " + std::to_string(skillId) + " finds no one to heal or refill");
        return;
    }
    // The rest starts 0.3 after the sequence ends. A duration of 1.0 with hitFrame 0.25 waits 1.05
    // after the heal; the floor of 0.1 covers a hit frame set late in a short sequence.
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] { cureStep(); }),
              wait(std::max(skillDurationTime - hitFrame + 0.3, 0.1)), call([this] { restStep(); }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(false); })});
    // Rolled outside the step list, so the buffs neither wait for hitFrame nor depend on what
    // cureStep does.
    triggerBuff();
    popupSkillBubble();
}

// Runs after the base constructor and overrides its 0.25, so the MP changes right after the rise.
// The total stays the same: for a duration of 1.0, 0 + 1.3 instead of 0.25 + 1.05.
kqBaseCureMpSkill::kqBaseCureMpSkill(kqHero* owner, int id) : kqBaseCureSkill(owner, id) { hitFrame = 0; }

// Replaces the base step, including its customCureAction branch, so such an action has no effect
// on an MP skill.
void kqBaseCureMpSkill::cureStep() { changeTargetsMp(addMpValue); }
