#include "game/gamecore/skill/kits/kqDaqiaoKit.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqDaqiaoKit)

void kqDaqiaoKit::enableCalmMind(double defendShare) {
    m_calmMind = true;
    m_calmMindDefend = defendShare;
}

void kqDaqiaoKit::onFrame(kqFighter& hero, double) {
    // Her MP moves every frame: her values follow it.
    if (m_calmMind) hero.updateFightProperty();
}

void kqDaqiaoKit::adjustFightValues(kqFighter& hero) {
    if (!m_calmMind) return;
    // It scales her base defence: the stance shares it was once tied to are Hubenjun's and
    // always 0 for her, and the base (unlike her current defence) does not feed on itself when
    // recomputed every frame.
    const double share = std::max(0.0, (100 - hero.state().mp()) / 100 * m_calmMindDefend);
    for (kqFightValue v : {kqFightValue::PhysicDefend, kqFightValue::MagicDefend})
        hero.adjustFightValue(v, share * hero.state().base(v));
}
