/*
 * Changes each dealt hit by his HP at that moment, and pays or heals him in the same step.
 */
#include "game/gamecore/skill/kits/kqLiubeiKit.hpp"

#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqLiubeiKit)

namespace {
constexpr double kStrongHitHpCost = 0.05;
}  // namespace

void kqLiubeiKit::enableTwinSwords(double hpDamageShare, double healShare) {
    m_twinSwords = true;
    m_hpDamageShare = hpDamageShare;
    m_healShare = healShare;
}

void kqLiubeiKit::adjustDealtDamage(kqFighter& hero, double& damage) {
    if (!m_twinSwords) return;
    // At the first level's shares, with 1000 maximum HP, a hit of 200 becomes 210 and costs him
    // 50.
    if (hero.getHpPercent() >= 50) {
        damage += hero.state().maxHp() * m_hpDamageShare;
        hero.addAndDecHp(-(hero.state().maxHp() * kStrongHitHpCost));
    } else {
        // Halved before the heal is worked out: a hit of 200 deals 100 and, at a share of 0.1,
        // heals 10, not 20.
        damage *= 0.5;
        hero.addAndDecHp(damage * m_healShare);
    }
}
