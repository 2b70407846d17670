#pragma once
// Machao's kit. His counter-attack reward (off until his skill turns it on): skill attack and
// 5 % of his base maximum HP for each counter-attack.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqMachaoKit : public kqKit {
public:
    void enableCounterReward(double attackAdd);
    bool hasCounterReward() const { return m_counterReward; }
    void counterReward(kqFighter& hero);

private:
    bool m_counterReward = false;
    double m_attackAdd = 0;
};
