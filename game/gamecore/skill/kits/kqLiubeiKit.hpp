#pragma once
// Liubei's kit. His twin swords (off until his passive turns them on): while he has half his HP
// or more, each hit he strikes gains a share of his maximum HP and costs him 5 % of it; below
// half, the hit is halved and he heals a share of what it deals.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqLiubeiKit : public kqKit {
public:
    // The shares at his passive's level (its first level: 0.01 and 0.1).
    void enableTwinSwords(double hpDamageShare, double healShare);
    bool hasTwinSwords() const { return m_twinSwords; }

    void adjustDealtDamage(kqFighter& hero, double& damage) override;

private:
    bool m_twinSwords = false;
    double m_hpDamageShare = 0.01, m_healShare = 0.1;
};
