#pragma once
// The thunder catapult's kit: the chance of buff 17 on each target of its normal attack, which
// its entry passive sets (0 until then, and for a catapult without that skill).
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqPilicheKit : public kqKit {
public:
    double leidianRate() const { return m_leidianRate; }
    void setLeidianRate(double rate) { m_leidianRate = rate; }

private:
    double m_leidianRate = 0;
};
