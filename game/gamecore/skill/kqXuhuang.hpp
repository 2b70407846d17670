#pragma once
// Xuhuang's skills, one class a slot: the strike on the enemy in front by its ladder, the row
// strikes at 1, and a show passive that does nothing. No skill id makes them: they fight in no
// battle.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqXuhuang_0 : public kqBaseDoubleNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqXuhuang_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqXuhuangRowStrike : public kqBaseDoubleNormalAttack {
public:
    kqXuhuangRowStrike(kqHero* hero, int skillId);
};
class kqXuhuang_1 : public kqXuhuangRowStrike { using kqXuhuangRowStrike::kqXuhuangRowStrike; };
class kqXuhuang_2 : public kqXuhuangRowStrike { using kqXuhuangRowStrike::kqXuhuangRowStrike; };
class kqXuhuang_4 : public kqXuhuangRowStrike { using kqXuhuangRowStrike::kqXuhuangRowStrike; };

// A show passive with no action of its own (the root's does nothing).
class kqXuhuang_3 : public kqBaseSkill {
public:
    kqXuhuang_3(kqHero* hero, int skillId);
};
