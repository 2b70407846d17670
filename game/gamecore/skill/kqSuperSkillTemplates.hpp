#pragma once
// The big-skill templates whose effect lands at one hit: the melee strike (also as a passive
// behind a gate), the centre strike, the buff, the heal and the MP change. A big skill plays as
// a short focus scene: the battle system freezes the other fighters, the dark layer dims the
// field under the caster, the caster plays "skill1", and at the hit frame the field resumes
// and the effect lands.
//
// The shared steps (skeleton rise, the rise and home steps) live in kqBigSkillTemplate; the
// missile and rain templates build on it too.
#include <functional>
#include <vector>

#include "game/gamecore/skill/kqAttackTemplates.hpp"

class kqBigSkillTemplate : public kqAttackTemplate {
public:
    // Sequence "skill1", the targets and hit frame given.
    kqBigSkillTemplate(kqHero* hero, int skillId, int side, int target, int sub, double hitFrame);

protected:
    // The caster plays the sequence once with the record's rise effect.
    void skeletonRise();
    // The opening of a cast in place: the skeleton rise and the focus start, hitFrame, then
    // the focus end followed by atFocusEnd.
    std::vector<kqTimedStep> riseSteps(std::function<void()> atFocusEnd = nullptr);
    // The close of a cast in place: back to the cell, the idle loop, the normal wait, then the
    // running flag lowered and the end told.
    std::vector<kqTimedStep> homeSteps(kqVec2 home);
    // A log line naming the side, the caster and the skill.
    void castLine(const char* what) const;
};

// Charges to the first target, strikes every target, returns.
class kqBaseSuperSkill : public kqBigSkillTemplate {
public:
    kqBaseSuperSkill(kqHero* hero, int skillId);
    void action() override;
    // Runs for each target that took damage, after its hit animation.
    void setCustomExtraAction(std::function<void(kqHero*)> fn) { customExtraAction = std::move(fn); }

    double skillDurationDelayTime = 0.3;
    double delayFrame = 0;

protected:
    // The cast after the gate; logs its start when asked.
    void cast(bool logStart);

private:
    void hitStep();
    std::function<void(kqHero*)> customExtraAction;
};

// The melee strike fired as a passive; isCanTrigger is its gate.
class kqBasePassiveSuperSkill : public kqBaseSuperSkill {
public:
    using kqBaseSuperSkill::kqBaseSuperSkill;
    void action() override;
    virtual bool isCanTrigger() { return true; }
};

// Charges to the centre of its own formation and strikes; applies no buffs.
class kqBaseCenterSuperSkill : public kqBigSkillTemplate {
public:
    kqBaseCenterSuperSkill(kqHero* hero, int skillId);
    void action() override;
    double delayFrame = 0;
};

// Applies the skill's buffs (giant-shield armour for the shield kinds) and nothing else.
class kqBaseSuperAddBuffSkill : public kqBigSkillTemplate {
public:
    kqBaseSuperAddBuffSkill(kqHero* hero, int skillId);
    void action() override;

protected:
    // Its armour buffs show the shield wall.
    kqBuffLook buffLook() const override;
};

// Heals its targets at the hit frame (or runs the kit's own heal step once).
class kqBaseSuperCureHpSkill : public kqBigSkillTemplate {
public:
    kqBaseSuperCureHpSkill(kqHero* hero, int skillId);
    void action() override;
    void setCustomCureAction(std::function<void()> fn) { customCureAction = std::move(fn); }

protected:
    virtual void cureStep();
    std::function<void()> customCureAction;
};

// Adds MP to its targets at the hit frame, or drains it when addMpValue is negative.
class kqBaseSuperCureMpSkill : public kqBaseSuperCureHpSkill {
public:
    using kqBaseSuperCureHpSkill::kqBaseSuperCureHpSkill;
    double addMpValue = 0;

protected:
    void cureStep() override;
};
