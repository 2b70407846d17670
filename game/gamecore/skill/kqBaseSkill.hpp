#pragma once
// A skill object of one fighter: the base of every skill kind. The hero makes its skills by
// slot through the skill registry (g_SkillSystem) and starts them through the four entry
// points; the round controller and the hero poll isActioning to learn that a skill has ended.
//
// The base holds what every skill shares: its targeting (turned against the owner's own side
// while the owner is charmed), its two buffs rolled per target on the battle generator, the
// running flag with its 5-second watchdog on the battle's clock, the lead-skill answer of the
// enemy side, and the notice to the enemies when a big skill ends. What a skill does on screen
// is its kind's action(); the base's does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/skill/kqSkillDefine.hpp"

class kqFighter;
class kqHero;
enum class kqBuffLook : std::uint8_t;

class kqBaseSkill {
public:
    // A running skill counts as ended this long (seconds on the battle's clock) after its
    // last start through an entry point.
    static constexpr double kWatchdogSeconds = 5;

    // The record comes from the skill table (its common record, with a log line, for an id
    // without a row).
    kqBaseSkill(kqHero* hero, int skillId);
    virtual ~kqBaseSkill() = default;
    kqBaseSkill(const kqBaseSkill&) = delete;
    kqBaseSkill& operator=(const kqBaseSkill&) = delete;

    // The level of this skill in the owner's battle data (a field of the hero's record).
    int getLevel() const;
    virtual double getDamageRatio(const kqHero* target) const {
        (void)target;
        return 1;
    }
    // The targeting after the charm rule: a charmed owner's skills that are not aimed at the
    // owner itself swap Self and Enemy and pick one random hero other than the owner.
    int getSideType() const;
    int getTargetType() const;
    int getSubTargetType() const { return subTargetType; }
    int getTargetSexType() const { return targetSexType; }

    // The running flag; a flag still up kWatchdogSeconds after the last start is lowered
    // (without the end hook). The first poll of a flag never started through an entry point
    // starts its count.
    virtual bool isActioning() const;
    // False while the owner is dead.
    virtual bool canExec() const;
    // Lowers the flags (the owner's moving flag and the running flag); the sequence on the
    // owner's node goes on.
    virtual void immediatelyEnd();

    // Rolls the two buffs on a fresh selection of targets, target by target, buff 1 before
    // buff 2 (one per-mille draw each, none for an id of 0 or a rate of 0 or less). True when
    // at least one buff was really made. popBubble shows the skill's name at every successful
    // roll; showHitEffect plays the record's hit effect on each target of one. The buffs come
    // in the skill's buffLook.
    bool triggerBuff(bool popBubble = false, bool showHitEffect = false);
    // The look of the buffs it rolls (kqBaseBuff.hpp): their types' own unless the kind has one.
    virtual kqBuffLook buffLook() const;
    virtual void updateTriggerBuffRate() {}
    bool isCanTriggerBuff1() const;
    bool isCanTriggerBuff2() const;
    virtual double getBuffId1Rate() const { return buffId1Rate; }
    virtual double getBuffId2Rate() const { return buffId2Rate; }

    // Entry points: a turn's skill, the big skill, a passive's trigger, and the fight-back,
    // HP-full and kill passives. Each lets the enemy side answer a lead skill first.
    virtual void execNormalSkill();
    virtual void execSuperSkill();
    virtual void execPassiveSkill();
    virtual void execMySkill();

    // The name bubble over the owner, for automatic and passive skills only.
    void popupSkillBubble();
    // A camera shake at shakeRate percent (a picture-only draw).
    void shake();
    virtual void breakSkill() {}
    virtual void onFirstHited(kqHero* target) { (void)target; }
    virtual void onHeroDied() {}
    // The action has ended; a big skill tells the enemies waiting for that.
    virtual void onSkillExecEnd(kqHero* target = nullptr);
    void onMyBigSkillExecEnd();
    virtual void onEnemyBigSkillEnd(kqHero* caster) { (void)caster; }
    void setSequenceName(const std::string& name);
    // The length of one of the owner's sequences as its animation measures it (0 without an
    // owner or a figure). A skill that names no sequence has none to measure: 0, and the
    // animation is not asked, so its warning is kept for a name it does not know.
    double sequenceLength(const std::string& name) const;
    virtual void update(double dt) { (void)dt; }
    virtual void onKillTargeted(kqHero* target) { (void)target; }
    // The first living enemy holding the answer to a lead skill answers it: Zhoutai's third
    // skill to a lead attack, else Zhangchunhua's third to any lead skill.
    void checkLeadSkill();
    // Shares the owner's gathered Zuoci damage over this use's targets and clears it.
    void calcZuociDamageAdded();

    // What the skill does; the base does nothing.
    virtual void action() {}
    // A big skill's focus scene: the battle system freezes the other fighters and the dark
    // layer dims the field under the owner; at its end the dark layer goes, then the others
    // resume.
    void focusStart();
    void focusEnd();
    // The answer of a lead-answer skill to the enemy that started a lead skill.
    virtual void leadAnswer(kqHero* attacker) { (void)attacker; }
    // The kind's own trigger chance, drawn from the battle generator; the base never triggers.
    virtual bool checkTriggerRate() { return false; }
    // A DeathAttack_NahunCheck skill: true when it cancels a lethal hit on that friend.
    virtual bool doDiDang(kqHero* target) {
        (void)target;
        return false;
    }
    // A Revived_GuoJia_ImmDead skill meets an enemy that has just come back from reviving.
    virtual void doJishi(kqHero* revived) { (void)revived; }
    // A missile of this skill has ended (0.4 s after its arrival): skeletal missiles report
    // the target, whether they killed it and the damage dealt; the layout-file missile the
    // target alone; the missile to the middle cell nothing.
    virtual void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) {
        (void)target;
        (void)killed;
        (void)damage;
    }

    kqHero* hero = nullptr;  // the owner, which outlives its skills
    // The owner as its rules see it (kqFighter.hpp): what a skill calls on its owner goes
    // through this, so that it builds without the whole fighter. Nothing without an owner.
    kqFighter* self() const;
    int skillId = 0;
    const kqSkillRecord* skillRecord = nullptr;
    int sideType = -1, targetType = -1, subTargetType = -1;
    int targetSexType = ESex::ESex_None;
    mutable bool actioning = false;
    int hitBubbleCount = 1;
    bool isAutoSkill = false;
    bool isPassiveSkill = false;
    bool isPassiveOnlyOnce = true;
    int passiveTriggerType = EPassiveTriggerType::Unknown;
    bool isBigSkill = false;
    int buffId1 = 0, buffId2 = 0;
    double buffId1Rate = 0, buffId2Rate = 0;
    int shakeRate = 0;
    double needlessFrame = 0;
    double hitFrame = 0;
    std::string sequenceName;
    double skillDurationTime = 0;
    // How this skill's missiles fly (EPathType).
    int missilePathType = EPathType::Line;
    double buffBubbleDelayTime = 0;
    mutable double lastBeginTime = -1;
    double zuociDamageAdd = 0;
    // The heroes the current use acts on, chosen by the action.
    std::vector<kqHero*> targetList;

private:
    // The common run of the entry points: lead answer, facing, action, begin time.
    void execEntry(bool clearLastTargets, bool keepTargets);
};
