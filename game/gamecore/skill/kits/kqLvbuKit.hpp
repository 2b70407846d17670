#pragma once
// Lvbu's kit. His kill bonus (off until his passive turns it on): each kill adds to his skill
// attack for the rest of the wave.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqLvbuKit : public kqKit {
public:
    void enableKillBonus(double attackAdd);
    bool hasKillBonus() const { return m_killBonus; }

    void onKill(kqFighter& hero, kqFighter& killed) override;

private:
    bool m_killBonus = false;
    double m_attackAdd = 0;
};
