/*
 * Splits the gathered damage evenly, 300 over 3 targets giving 100 each, and empties the pool on
 * every call.
 */
#include "game/gamecore/skill/kits/kqZuociKit.hpp"

KQ_DEFINE_KIT(kqZuociKit)

void kqZuociKit::enableDiversion(double share) {
    m_diversion = true;
    m_share = share;
}

double kqZuociKit::shareGatheredDamage(size_t targets) {
    const double share = m_diversion && m_gathered >= 1 && targets > 0 ? m_gathered / static_cast<double>(targets) : 0;
    m_gathered = 0;
    return share;
}
