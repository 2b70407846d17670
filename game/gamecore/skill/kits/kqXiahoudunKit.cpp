/*
 * Rewrites the heal through the amount reference and returns false, so the caller goes on with the
 * new value, while the healer gets the same amount by a call of its own.
 */
#include "game/gamecore/skill/kits/kqXiahoudunKit.hpp"

#include <cmath>

#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqStringTable.hpp"

KQ_DEFINE_KIT(kqXiahoudunKit)

namespace {
constexpr int kSharedHealText = 400029;
}  // namespace

void kqXiahoudunKit::enableSharedHealing(double share) {
    m_sharedHealing = true;
    m_share = share;
}

bool kqXiahoudunKit::takesHpChange(kqFighter& hero, double& amount, int, kqFighter* curer) {
    // Damage, heals without a healer, his own heals and those of a healer at 1 HP or less pass
    // unchanged.
    if (!m_sharedHealing || amount <= 0 || !curer || curer == &hero || curer->state().hp() <= 1) return false;
    // Whole HP points, away from 0, as every HP change is counted.
    const double shared = m_share * amount;
    // A heal of 101 at a share of 0.5 gives 50.5, so 51 to each.
    amount = shared > 0 ? std::ceil(shared) : std::floor(shared);
    // Reached only with a share of 0: the heal is dropped whole, with no bubble.
    if (amount == 0) return true;
    curer->addAndDecHp(amount, false, 1, 1.0);
    hero.popupStringBubble(getStringTable(kSharedHealText));
    return false;
}
