/*
 * Moves a carrier's running totals by the numbers of the buff's record and moves them back on
 * free. A kind is just a list of changes and a debuff rule; initMy and free walk the same list
 * through apply with opposite signs.
 */
#include "game/gamecore/buff/kqStatBuffs.hpp"

#include "game/gamecore/battle/kqFighter.hpp"

kqStatBuff::kqStatBuff(std::initializer_list<Change> changes, DebuffRule rule) : m_rule(rule) {
    // The array holds two changes; further ones in the list are dropped.
    for (const Change& change : changes)
        if (m_count < m_changes.size()) m_changes[m_count++] = change;
}

void kqStatBuff::apply(const Change& change, double by) {
    switch (change.on) {
        case Change::On::Ratio: hero->changeFightRatio(change.value, by); break;
        case Change::On::Modifier: hero->changeModifier(change.modifier, by); break;
        case Change::On::TurnModifier:
            hero->changeModifier(change.modifier, by);
            hero->updateFightProperty();
            break;
    }
}

void kqStatBuff::initMy() {
    for (size_t i = 0; i < m_count; ++i) apply(m_changes[i], valueOf(m_changes[i]));
}

void kqStatBuff::free() {
    // Params 0.2 and -0.1 went on as they are, so -0.2 and 0.1 are added here.
    for (size_t i = 0; i < m_count; ++i) apply(m_changes[i], -valueOf(m_changes[i]));
}

bool kqStatBuff::isDebuff() const {
    switch (m_rule) {
        case DebuffRule::Param1Below0: return getParam1() < 0;
        // With -0.2 and 0.1 this is no debuff: one raised value is enough.
        case DebuffRule::BothBelow0: return getParam1() < 0 && getParam2() < 0;
        case DebuffRule::Param1Above0: return getParam1() > 0;
        case DebuffRule::Always: return true;
    }
    return false;
}

void kqAddMaxHp::initMy() {
    const double before = hero->state().maxHpRatio();
    hero->addBuffMaxHp(getParam1());
    // A refused change leaves the ratio equal, so free must not give back what was never added.
    m_applied = hero->state().maxHpRatio() != before;
}

void kqAddMaxHp::free() {
    if (m_applied) hero->reduceBuffMaxHp(getParam1());
}
