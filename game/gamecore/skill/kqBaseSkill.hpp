#pragma once
// A skill object of one fighter: the base of every skill kind. The hero makes its skills by
// slot through the skill registry (g_SkillSystem) and asks them what the battle needs: whether
// one is passive and of which trigger, whether it is still acting, how much of a hit it deals.
// The base answers as a skill that does nothing: never acting, ratio 1, no kill reaction.
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/skill/kqSkillDefine.hpp"

class kqHero;

class kqBaseSkill {
public:
    // The record comes from the skill table (its common record for an id without a row).
    kqBaseSkill(kqHero* hero, int skillId);
    virtual ~kqBaseSkill() = default;
    kqBaseSkill(const kqBaseSkill&) = delete;
    kqBaseSkill& operator=(const kqBaseSkill&) = delete;

    // In progress (a kind counts itself finished 5 s after it began).
    virtual bool isActioning() const { return false; }
    // False while the hero is dead.
    virtual bool canExec() const;
    virtual void execNormalSkill() {}
    virtual void execSuperSkill() {}
    virtual void execPassiveSkill() {}
    virtual void execMySkill() {}
    virtual void immediatelyEnd() {}
    virtual void breakSkill() {}
    virtual void update(double dt) { (void)dt; }
    // The kind's own trigger chance, drawn from the battle generator; the base never triggers.
    virtual bool checkTriggerRate() { return false; }
    virtual void onHeroDied() {}
    virtual double getDamageRatio(const kqHero* target) const {
        (void)target;
        return 1;
    }
    virtual void onKillTargeted(kqHero* target) { (void)target; }
    // A DeathAttack_NahunCheck skill: true when it cancels a lethal hit on that friend.
    virtual bool doDiDang(kqHero* target) {
        (void)target;
        return false;
    }

    // A missile of this skill has ended (0.4 s after its arrival): skeletal missiles report
    // the target, whether they killed it and the damage dealt; the layout-file missile the
    // target alone; the missile to the middle cell nothing.
    virtual void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) {
        (void)target;
        (void)killed;
        (void)damage;
    }

    kqHero* hero = nullptr;  // the owner, which outlives its skills
    int skillId = 0;
    const kqSkillRecord* skillRecord = nullptr;
    bool isBigSkill = false;
    bool isPassiveSkill = false;
    int passiveTriggerType = 0;
    int hitBubbleCount = 1;
    double zuociDamageAdd = 0;
    // How this skill's missiles fly (EPathType).
    int missilePathType = EPathType::Line;
};
