#pragma once
// The passive and support templates: skills that do not attack. Passives roll the skill's
// buffs when their trigger fires (or grant a second swing, a revive, a damage-to-HP rule) and
// never hold up their owner's turn; the three active ones (buff, heal, MP) play the owner's
// sequence and act at their step, running like the attack templates.
//
// Each constructor sets the template's defaults (its trigger, targets and timings); a kit
// then changes what it needs. Gates that kits roll (isCanTriiger, checkReviveRate) are false
// here, so a bare template never fires them.
#include <functional>
#include <string>

#include "game/gamecore/skill/kqAttackTemplates.hpp"

// Decides the owner's second swing when a double attack runs its ReAttackCheck passives.
class kqBaseAddAttackSkill : public kqAttackTemplate {
public:
    kqBaseAddAttackSkill(kqHero* hero, int skillId);
    void action() override;
    // The chance of the second swing; kits roll theirs.
    virtual bool isCanTriiger() { return false; }
};

// A passive that rolls the skill's buffs (with the name bubble) when its trigger fires.
class kqBaseTriggerBuffSkill : public kqAttackTemplate {
public:
    kqBaseTriggerBuffSkill(kqHero* hero, int skillId, int trigger);
    void action() override;
};

// Buffs (or debuffs) the hero just hit.
class kqBaseAttackBuffSkill : public kqBaseTriggerBuffSkill {
public:
    kqBaseAttackBuffSkill(kqHero* hero, int skillId);
};
// Buffs when the owner is hit by a skill and survives.
class kqBaseBeattackBuffSkill : public kqBaseTriggerBuffSkill {
public:
    kqBaseBeattackBuffSkill(kqHero* hero, int skillId);
};
// Buffs after the owner's revival.
class kqBaseReviveAddBuffSkill : public kqBaseTriggerBuffSkill {
public:
    kqBaseReviveAddBuffSkill(kqHero* hero, int skillId);
};
// Buffs at the owner's turn start; kits set the targets.
class kqBaseRoundBeginBuffSkill : public kqBaseTriggerBuffSkill {
public:
    kqBaseRoundBeginBuffSkill(kqHero* hero, int skillId);
};
// Buffs at the owner's turn end; kits set the targets.
class kqBaseRoundEndBuffSkill : public kqBaseTriggerBuffSkill {
public:
    kqBaseRoundEndBuffSkill(kqHero* hero, int skillId);
};

// Buffs at battle entry; with trigger InitShow a successful roll may also give the owner its
// show sequence and a sound.
class kqBasePreBuffSkill : public kqAttackTemplate {
public:
    kqBasePreBuffSkill(kqHero* hero, int skillId);
    void action() override;
    void setExtraAction(std::function<void()> fn) { extraAction = std::move(fn); }
    std::string sound;

private:
    std::function<void()> extraAction;
};

// At battle entry: a per-mille chance of regaining a share of maximum HP when hit.
class kqBaseDamage2CureHpBackSkill : public kqAttackTemplate {
public:
    kqBaseDamage2CureHpBackSkill(kqHero* hero, int skillId);
    void action() override;
    double damage2CureRate = 0;     // per mille (100 is 10 %)
    double damage2CurePercent = 0;  // fraction of maximum HP
};

// At battle entry: a per-mille chance of turning a share of the damage taken into healing.
class kqBaseDamage2CureSkill : public kqAttackTemplate {
public:
    kqBaseDamage2CureSkill(kqHero* hero, int skillId);
    void action() override;
    double damage2CureRate = 0;
    double damage2CurePercent = 0;
};

// Brings its dead owner back when its die animation ends: once while isPassiveOnlyOnce holds,
// and never within roundLimit rounds of the last attempt.
class kqBaseReviveSkill : public kqAttackTemplate {
public:
    kqBaseReviveSkill(kqHero* hero, int skillId);
    void action() override;
    // The chance of the revive; kits roll theirs or return true.
    virtual bool checkReviveRate() { return false; }
    void setExtraExtraAction(std::function<void()> fn) { extraExtraAction = std::move(fn); }

    bool isTriggered = false;
    double hpBack = 0.5;  // fraction of maximum HP restored
    int roundLimit = 30;
    int lastRound = -1000;

private:
    std::function<void()> extraExtraAction;
};

// Does nothing.
class kqBaseFrogSkill : public kqAttackTemplate {
public:
    using kqAttackTemplate::kqAttackTemplate;
};

// The owner's sequence, then the buffs t1 later and a custom step, then the rest t2 later.
class kqBaseBuffSkill : public kqAttackTemplate {
public:
    kqBaseBuffSkill(kqHero* hero, int skillId);
    void action() override;
    void setCustomExtraAction(std::function<void()> fn) { customExtraAction = std::move(fn); }
    double t1 = 0;     // the sequence's duration when made
    double t2 = 0.25;

private:
    std::function<void()> customExtraAction;
};

// The owner's sequence, then heals on every target at hitFrame (or the kit's own heal step).
class kqBaseCureSkill : public kqAttackTemplate {
public:
    kqBaseCureSkill(kqHero* hero, int skillId);
    void action() override;
    void setCustomCureAction(std::function<void()> fn) { customCureAction = std::move(fn); }

protected:
    // The step at hitFrame on the chosen targets.
    virtual void cureStep();
    std::function<void()> customCureAction;
};

// As the heal, with an MP gain (or loss, when negative) on every target in place of the heal.
class kqBaseCureMpSkill : public kqBaseCureSkill {
public:
    kqBaseCureMpSkill(kqHero* hero, int skillId);
    double addMpValue = 0;

protected:
    void cureStep() override;
};
