#pragma once
// The war-drum troop's skills: a strike from its own cell that always lasts one second, a big
// skill that gives MP to up to five of its side, and the passive that, at every death of
// another fighter of either side, may give 20 MP to the ally holding the most.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqLeigubing_0 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    // The drum is beaten for this long, whatever the length of its animation.
    static constexpr double kLength = 1;
    kqLeigubing_0(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqLeigubing_1 : public kqBaseSuperCureMpSkill {
public:
    // The MP each target gains, taken at the skill's level when it is made.
    static constexpr kqLadder kMp = {20, 21, 22, 23, 24, 25, 26, 27, 28, 30};
    kqLeigubing_1(kqHero* hero, int skillId);
};

class kqLeigubing_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.8, 0.82, 0.84, 0.86, 0.88, 0.9, 0.92, 0.94, 0.96, 1};
    static constexpr double kMpGiven = 20;
    kqLeigubing_2(kqHero* hero, int skillId);
    void action() override;
    // One draw of the level's chance.
    bool isCanTrigger() const;
};
