#pragma once
// The one skill of Caiwenji's module: a row strike that weakens with depth, as Mateng's normal
// attack, but by a ladder of 0.9 to 1 (Mateng's is 0.6 to 0.7). Its class has a name of its own so
// that it never stands for Mateng's. No skill id makes it: it fights in no battle.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqCaiwenji_0 : public kqBaseDoubleNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqCaiwenji_0(kqHero* hero, int skillId);
    // The ladder times the target's depth factor within this use's list.
    double getDamageRatio(const kqHero* target) const override;
};
