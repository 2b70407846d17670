/*
 * Owns one object per state and forwards each frame to the current one, then lets HP overrule it:
 * lasting loss of HP forces Die, regained HP leads back to Fight.
 */
#include "game/gamecore/battle/kqHeroStateMachine.hpp"

#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroStates.hpp"

kqHeroStateMachine::kqHeroStateMachine(kqHero* hero) : m_hero(hero) {
    m_states[HeroState_Wait] = std::make_unique<kqHeroState_Wait>();
    m_states[HeroState_Enter] = std::make_unique<kqHeroState_Enter>();
    m_states[HeroState_Show] = std::make_unique<kqHeroState_Show>();
    m_states[HeroState_Fight] = std::make_unique<kqHeroState_Fight>();
    m_states[HeroState_Die] = std::make_unique<kqHeroState_Die>();
    m_states[HeroState_Revive] = std::make_unique<kqHeroState_Revive>();
    m_states[HeroState_Win] = std::make_unique<kqHeroState_Win>();
}

void kqHeroStateMachine::setState(int stateId, std::unique_ptr<kqHeroState> state) {
    auto& kept = m_states[stateId];
    kept = std::move(state);
    // The old object is already destroyed here, so the cached pointer must follow; neither exit
    // nor enter runs.
    if (stateId == m_currStateId) m_current = kept.get();
}

void kqHeroStateMachine::setCurrState(int stateId) {
    if (stateId == m_currStateId) return;
    const auto it = m_states.find(stateId);
    if (it == m_states.end() || !it->second) return;
    if (m_current) m_current->exit(*m_hero);
    // The stored id is still the old one during exit and enter. An enter must not switch states
    // itself, as the next two lines would overwrite that switch.
    it->second->enter(*m_hero);
    m_currStateId = stateId;
    m_current = it->second.get();
}

void kqHeroStateMachine::update(double dt) {
    // A hero never sent into the battle has no state: it neither acts nor dies visibly.
    if (!m_current) return;
    m_current->update(*m_hero, dt);
    if (fighterOf(m_hero)->state().hp() <= 0) {
        m_deadTime += dt;
        // With frames of 0.3 s the third one (0.9) triggers it; later requests are ignored as the
        // same id.
        if (m_deadTime > kDieDelay) setCurrState(HeroState_Die);
    } else {
        m_deadTime = 0;
        if (m_currStateId == HeroState_Die) setCurrState(HeroState_Fight);
    }
}
