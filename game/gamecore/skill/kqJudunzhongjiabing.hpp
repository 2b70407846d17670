#pragma once
// The heavy shields' big skill: buff 54 on up to five of their side, in the heavy shields' own
// armour look, each then set to cut every physical blow its holder takes by a share of the
// level. Their two strikes are rows of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqJudunzhongjiabing_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kCut = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    static constexpr int kShieldBuff = 54;
    kqJudunzhongjiabing_1(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
    // The share of physical damage the buff takes off.
    double getFixPhysicRoundReduce() const;

protected:
    kqBuffLook buffLook() const override;

private:
    void shields();
};
