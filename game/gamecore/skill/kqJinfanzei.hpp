#pragma once
// The Jinfanzei's skills, one class a slot: strikes on the enemy in front at 10/30 s, by ladders
// for the first three slots and at 1 for the last two. No skill id makes them: they fight in no
// battle.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqJinfanzeiStrike : public kqBaseNormalAttack {
public:
    kqJinfanzeiStrike(kqHero* hero, int skillId);
};

class kqJinfanzei_0 : public kqJinfanzeiStrike {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    using kqJinfanzeiStrike::kqJinfanzeiStrike;
    double getDamageRatio(const kqHero* target) const override;
};
class kqJinfanzei_1 : public kqJinfanzeiStrike {
public:
    static constexpr kqLadder kRatio = {1.4, 1.44, 1.48, 1.52, 1.56, 1.6, 1.64, 1.68, 1.72, 1.8};
    using kqJinfanzeiStrike::kqJinfanzeiStrike;
    double getDamageRatio(const kqHero* target) const override;
};
class kqJinfanzei_2 : public kqJinfanzeiStrike {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    using kqJinfanzeiStrike::kqJinfanzeiStrike;
    double getDamageRatio(const kqHero* target) const override;
};
class kqJinfanzei_3 : public kqJinfanzeiStrike { using kqJinfanzeiStrike::kqJinfanzeiStrike; };
class kqJinfanzei_4 : public kqJinfanzeiStrike { using kqJinfanzeiStrike::kqJinfanzeiStrike; };
