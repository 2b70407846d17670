#pragma once
// Xiahoudun's skills, one class a slot: the strike on his target; the big skill on the enemies
// of his target's row; and three passives of his show: the chance to strike back at whoever
// strikes him, more maximum HP, and his shared healing (kqXiahoudunKit), which cuts a heal
// another hero gives him to a share and heals the healer by as much.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqXiahoudun_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1.0};
    kqXiahoudun_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqXiahoudun_1 : public kqBaseSuperSkill {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    kqXiahoudun_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

// A passive of his show: each slot's action sets what it gives for the battle.
class kqXiahoudunShowPassive : public kqAttackTemplate {
public:
    kqXiahoudunShowPassive(kqHero* hero, int skillId);
    void action() override;

protected:
    virtual void grant() = 0;
};

class kqXiahoudun_2 : public kqXiahoudunShowPassive {
public:
    // The counter-attack chance he keeps for the battle.
    static constexpr kqLadder kChance = {0.25, 0.27, 0.29, 0.31, 0.33, 0.35, 0.37, 0.39, 0.41, 0.45};
    using kqXiahoudunShowPassive::kqXiahoudunShowPassive;

protected:
    void grant() override;
};

class kqXiahoudun_3 : public kqXiahoudunShowPassive {
public:
    // His maximum HP grows by this fraction, his HP with it.
    static constexpr kqLadder kMaxHp = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    using kqXiahoudunShowPassive::kqXiahoudunShowPassive;

protected:
    void grant() override;
};

class kqXiahoudun_4 : public kqXiahoudunShowPassive {
public:
    // The share of another hero's heal that reaches him, and that the healer gets back.
    static constexpr kqLadder kShare = {0.7, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.8};
    using kqXiahoudunShowPassive::kqXiahoudunShowPassive;

protected:
    void grant() override;
};
