#pragma once
// The attack templates: how a skill looks on screen. The caster plays its sequence, the targets
// take their hits through the damage formula at the hit time, and the skill ends after a short
// rest. Each use runs as one list of timed steps on the caster (battle time, which the battle
// speed scales and the pause stops), replacing whatever sequence ran there.
//
// Waits are computed from d, the duration of the skill's sequence when the action starts, and
// never fall below their floors (0.1 s; 0.25 s in the double magic attack), so a sequence the
// skeleton lacks still gives a working attack.
#include <array>
#include <functional>
#include <vector>

#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

// What the templates share: the damage ladder of a table row and the recurring steps.
class kqAttackTemplate : public kqBaseSkill {
public:
    using kqBaseSkill::kqBaseSkill;

    // The ladder's ratio at the skill's level when the skill came from a table row, else 1.
    double getDamageRatio(const kqHero* target) const override;

    // The step of a missile's arrival is told to the template (registered by kits).
    void setHitExtraAction(std::function<void(kqHero* target, bool killed, double damage)> fn) {
        hitExtraAction = std::move(fn);
    }
    void setHitTargetExtraAction(std::function<void(kqHero* target)> fn) { hitTargetExtraAction = std::move(fn); }

    kqLadder damageRatioByLevel{};
    bool hasDamageRatioByLevel = false;

protected:
    // The caster's duration of sequenceName (0, with a warning line, for one it lacks).
    double sequenceDuration() const;
    void chooseTargets();
    // Raises the running flag and chooses the targets; false (flag lowered) without targets.
    bool beginUse();
    // The same, with the sequence's duration measured into skillDurationTime first.
    bool beginCast();
    // The heals of a healing skill on every target, each with the record's hit effect.
    void healTargets();
    // MP added to (or, when negative, taken from) every target, with its bubble and hit effect.
    void changeTargetsMp(double amount);
    // The missile templates' guard on frame time.
    void guard(double& accumTime, double dt);
    int effectId(std::optional<double> id) const { return id ? static_cast<int>(*id) : -1; }
    // The caster plays the sequence once, with the record's rise effect; withCommon also hands
    // the animation the record's attack-frame effect.
    void riseStep(bool withCommon);
    // One hit on every target in order; onLanded sees each target whose damage was above 0.
    void strikeStep(const std::vector<kqHero*>& targets, const std::function<void(kqHero*)>& onLanded = nullptr);
    void restStep();
    void endStep(bool melee);
    void launchStep();
    // Stops the caster's steps and runs these on it.
    void runSteps(std::vector<kqTimedStep> steps);
    // A step that keeps the skill alive: the skill object outlives the caster's sequence.
    kqTimedStep call(std::function<void()> fn) const { return kqTimedStep::call(std::move(fn)); }
    static kqTimedStep wait(double seconds) { return kqTimedStep::wait(static_cast<float>(seconds)); }
    // The caster moves there.
    kqTimedStep moveTo(double seconds, kqVec2 pos) const;

    std::function<void(kqHero*, bool, double)> hitExtraAction;
    std::function<void(kqHero*)> hitTargetExtraAction;
    std::function<void()> hitAllExtraAction;
};

// Melee: charge in front of the first target, one strike, retreat.
class kqBaseNormalAttack : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
    // Extra distance (pixels, towards the target's side) of the stand point when above 0.
    double zhOffset = 0;
};

// Melee with a second swing when a ReAttackCheck passive raises the caster's add-attack flag.
class kqBaseDoubleNormalAttack : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
    // The wait between the swings and the wait after the last, for a sequence of duration d.
    double betweenSwings(double d) const;
    double afterLastSwing(double d) const;
};

// Melee from behind the first target, turning round for the strike.
class kqBaseBackAttack : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
};

// Strikes from the point in front of the caster's own formation; rolls no buffs.
class kqBaseNormalCenterAttack : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
};

// In place: the target effect on every target, hits, a per-target and a final callback.
class kqBaseMagicAttack : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
    void setHitAllExtraAction(std::function<void()> fn) { hitAllExtraAction = std::move(fn); }
};

// In place: the target effects first, the hits attackHitDelayTime later.
class kqBaseMagicAttack2 : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
    void setHitAllExtraAction(std::function<void()> fn) { hitAllExtraAction = std::move(fn); }
    double attackHitDelayTime = 0;
};

// In place, up to two volleys: a side volley on the add targeting, then the main one.
class kqBaseDoubleMagicAttack : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
    int addSideType = -1, addTargetType = -1, addTubTargetType = -1;

private:
    void volley(bool side);
    void volleyEffects();
};

// One missile per target; the first missile's report ends the skill, every report rolls the
// buffs. A 3-second guard of frame time ends a skill whose missiles never report.
class kqBaseMissileAttack : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    void update(double dt) override;
    // Kits may change the chosen targets before the empty test.
    virtual void onCustomSelTargetList() {}
    double accumTime = 0;
};

// Up to two volleys of missiles; with two the skill ends at the second report.
class kqBaseDoubleMissileAttack : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
    void action() override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    void update(double dt) override;
    double accumTime = 0;
    bool addAttack = false;
    int curHitCount = 0;
};

// Lowers the caster's add-attack flag, runs its ReAttackCheck passives and reads the flag:
// whether the attack that asks swings a second time.
bool checkSecondTurn(kqHero* caster);

// The missile templates' guard: frame time after which a use counts as ended.
inline constexpr double kMissileGuardSeconds = 3;
