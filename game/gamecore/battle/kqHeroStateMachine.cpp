#include "game/gamecore/battle/kqHeroStateMachine.hpp"

#include "game/gamecore/battle/kqHero.hpp"

kqHeroStateMachine::kqHeroStateMachine(kqHero* hero) : m_hero(hero) {
    for (int id = HeroState_Wait; id <= HeroState_Win; ++id) m_states[id] = std::make_unique<kqHeroState>();
}

void kqHeroStateMachine::setState(int stateId, std::unique_ptr<kqHeroState> state) {
    m_states[stateId] = std::move(state);
}

void kqHeroStateMachine::setCurrState(int stateId) {
    if (stateId == m_currStateId) return;
    const auto it = m_states.find(stateId);
    if (it == m_states.end() || !it->second) return;
    if (const auto old = m_states.find(m_currStateId); old != m_states.end() && old->second)
        old->second->exit(*m_hero);
    it->second->enter(*m_hero);
    m_currStateId = stateId;
}

void kqHeroStateMachine::update(double dt) {
    if (const auto it = m_states.find(m_currStateId); it != m_states.end() && it->second)
        it->second->update(*m_hero, dt);
    if (m_hero->curHp <= 0) {
        m_deadTime += dt;
        if (m_deadTime > kDieDelay) setCurrState(HeroState_Die);
    } else {
        m_deadTime = 0;
        if (m_currStateId == HeroState_Die) setCurrState(HeroState_Fight);
    }
}
