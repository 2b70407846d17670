#pragma once
// Xiaoqiao's kit. Her MP gift (off until her skill turns it on): the living ally (herself
// included) with the most MP below 100 gets MP; the first found keeps a tie.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqXiaoqiaoKit : public kqKit {
public:
    void enableMpGift(double mp);
    bool hasMpGift() const { return m_mpGift; }
    // Nothing when every living ally has 100 MP.
    void giveMp(kqFighter& hero);

private:
    bool m_mpGift = false;
    double m_mp = 0;
};
