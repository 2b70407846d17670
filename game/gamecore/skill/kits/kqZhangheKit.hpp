#pragma once
// Zhanghe's kit. His damage ceiling (off until his passive turns it on): no single hero's hit
// takes more than a share of his maximum HP; a treasure's hit is scaled by that share instead.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqZhangheKit : public kqKit {
public:
    void enableDamageCeiling(double hpShare);
    bool hasDamageCeiling() const { return m_ceiling; }

    void capTakenDamage(const kqFighter& hero, double& damage, bool byTreasure) const override;

private:
    bool m_ceiling = false;
    double m_hpShare = 1;
};
