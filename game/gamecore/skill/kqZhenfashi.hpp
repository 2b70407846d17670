#pragma once
// The formation master's skills, one class a slot: strikes on the enemy in front at 10/30 s, the
// first by its ladder, the others at 1. No skill id makes them: the troop's ids are unregistered,
// so it fights with none.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqZhenfashiStrike : public kqBaseNormalAttack {
public:
    kqZhenfashiStrike(kqHero* hero, int skillId);
};

class kqZhenfashi_0 : public kqZhenfashiStrike {
public:
    static constexpr kqLadder kRatio = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    using kqZhenfashiStrike::kqZhenfashiStrike;
    double getDamageRatio(const kqHero* target) const override;
};
class kqZhenfashi_1 : public kqZhenfashiStrike { using kqZhenfashiStrike::kqZhenfashiStrike; };
class kqZhenfashi_2 : public kqZhenfashiStrike { using kqZhenfashiStrike::kqZhenfashiStrike; };
class kqZhenfashi_3 : public kqZhenfashiStrike { using kqZhenfashiStrike::kqZhenfashiStrike; };
