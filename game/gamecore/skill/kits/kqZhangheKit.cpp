/*
 * Limits a hit after its heals are taken off, by one share used in two ways.
 */
#include "game/gamecore/skill/kits/kqZhangheKit.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqZhangheKit)

void kqZhangheKit::enableDamageCeiling(double hpShare) {
    m_ceiling = true;
    m_hpShare = hpShare;
}

void kqZhangheKit::capTakenDamage(const kqFighter& hero, double& damage, bool byTreasure) const {
    if (!m_ceiling) return;
    // With 1000 maximum HP and a share of 0.3, a hero's hit of 500 becomes 300 and one of 200
    // stays, while a treasure's 500 becomes 150.
    damage = byTreasure ? damage * m_hpShare : std::min(damage, hero.state().maxHp() * m_hpShare);
}
