/*
 * Stores the reward's attack amount and pays it on request: counterReward is not one of the kit
 * points, so it runs only when called on this class directly.
 */
#include "game/gamecore/skill/kits/kqMachaoKit.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqMachaoKit)

namespace {
constexpr double kRewardHp = 0.05;
}  // namespace

void kqMachaoKit::enableCounterReward(double attackAdd) {
    m_counterReward = true;
    m_attackAdd = attackAdd;
}

void kqMachaoKit::counterReward(kqFighter& hero) {
    if (!m_counterReward) return;
    hero.addBuffPhysicAttack(m_attackAdd);
    hero.showTextBubble(ECombatBubble::PhysicAttackUp);
    // Taken from the base maximum HP: 2000 gives 100 HP back.
    hero.addAndDecHp(hero.state().baseMaxHp() * kRewardHp, false, 1);
}
