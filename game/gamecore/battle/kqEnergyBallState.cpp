/*
 * Steps one ball through arriving, giving and vanishing, at most one event an update. Giving hands
 * the energy over through kqCombatTreasures, by the side the viewer plays.
 */
#include "game/gamecore/battle/kqEnergyBallState.hpp"

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqCombatTreasures.hpp"

namespace {
int viewerSide() { return g_CombatSystem ? g_CombatSystem->getMyForceType() : ForceType::Left; }
}  // namespace

kqEnergyBallState::Event kqEnergyBallState::update(double dt) {
    if (m_ended) return Event::None;
    m_age += dt;
    if (m_given) {
        if (m_age - m_givenAt < kVanishSeconds) return Event::None;
        m_ended = true;
        return Event::Ended;
    }
    // Checked before the arrival: a ball asked at 2.0 s gives on its next update, and one long
    // step can give without an Arrived event.
    if (m_gathering && m_age >= kGatherAfterSeconds) {
        give();
        return Event::Gave;
    }
    if (!m_arrived && m_age >= kArriveSeconds) {
        m_arrived = true;
        return Event::Arrived;
    }
    return Event::None;
}

bool kqEnergyBallState::gatherImmediate() {
    m_gathering = true;
    if (m_given) return false;
    // Vanishing counts from the age at giving: given at 0.2 s, the ball ends at about 0.73 s.
    give();
    return true;
}

void kqEnergyBallState::give() {
    m_given = true;
    m_givenAt = m_age;
    kqCombatTreasures::addBallEnergy(m_side == viewerSide(), m_energy);
}

bool kqEnergyBallState::autoGathers(int side, bool guidePanelShown) {
    if (kqCombatGlobal::isPrologueBattle() || guidePanelShown) return false;
    if (side == viewerSide()) return true;
    return g_CombatSystem && g_CombatSystem->isAutoCombat();
}
