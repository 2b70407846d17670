#pragma once
// Weiyan's kit (each rule off until his passive turns it on). His dodge reward: a hit that
// misses him heals him 5 % of his maximum HP and gives him MP. His pride: every hit on him is
// raised by a share, and its attacker loses a share of the hit before the raise.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqWeiyanKit : public kqKit {
public:
    void enableDodgeReward(double mp);
    void enablePride(double selfExtraShare, double attackerShare);
    bool hasDodgeReward() const { return m_dodgeReward; }
    bool hasPride() const { return m_pride; }

    void onDodged(kqFighter& hero) override;
    void adjustTakenDamage(kqFighter& hero, kqFighter& attacker, double& damage) override;

private:
    bool m_dodgeReward = false;
    double m_dodgeMp = 0;
    bool m_pride = false;
    double m_prideSelfExtra = 0, m_prideAttackerShare = 0;
};
