#include "game/gamecore/buff/kqStatBuffs.hpp"

kqStatBuff::kqStatBuff(std::initializer_list<Change> changes, DebuffRule rule) : m_rule(rule) {
    for (const Change& change : changes)
        if (m_count < m_changes.size()) m_changes[m_count++] = change;
}

void kqStatBuff::initMy() {
    for (size_t i = 0; i < m_count; ++i) (hero.get()->*m_changes[i].add)(valueOf(m_changes[i]));
}

void kqStatBuff::free() {
    for (size_t i = 0; i < m_count; ++i) (hero.get()->*m_changes[i].reduce)(valueOf(m_changes[i]));
}

bool kqStatBuff::isDebuff() const {
    switch (m_rule) {
        case DebuffRule::Param1Below0: return getParam1() < 0;
        case DebuffRule::BothBelow0: return getParam1() < 0 && getParam2() < 0;
        case DebuffRule::Param1Above0: return getParam1() > 0;
        case DebuffRule::Always: return true;
    }
    return false;
}

void kqAddMaxHp::initMy() {
    const double before = hero->state().maxHpRatio();
    hero->addBuffMaxHp(getParam1());
    m_applied = hero->state().maxHpRatio() != before;
}

void kqAddMaxHp::free() {
    if (m_applied) hero->reduceBuffMaxHp(getParam1());
}
