#pragma once
// The drummers' skills: the passive that may poison each enemy their blows strike (buff 30),
// and the blast at their death on up to five random enemies, each blow a share of their own
// maximum HP. Their missile attack and their big skill, whose every missile hands buff 31 to a
// fresh random choice of enemies, are rows of config/skill_template.
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqGushi_2 : public kqBaseAttackBuffSkill {
public:
    static constexpr kqLadder kChance = {0.3, 0.32, 0.34, 0.36, 0.38, 0.4, 0.42, 0.44, 0.46, 0.5};
    static constexpr int kPoisonBuff = 30;
    kqGushi_2(kqHero* hero, int skillId);
};

class kqGushi_3 : public kqAttackTemplate {
public:
    // The share of its own maximum HP each blow is based on.
    static constexpr kqLadder kShare = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqGushi_3(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
};
