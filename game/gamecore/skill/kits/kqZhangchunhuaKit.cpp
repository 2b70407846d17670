/*
 * Lends her both immunities for a short time: entering saves the two flags and sets them, and
 * onFrame counts the seconds and calls the exit, which puts the saved flags back. The hidden state
 * is separate and here only picks her idle sequence.
 */
#include "game/gamecore/skill/kits/kqZhangchunhuaKit.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqZhangchunhuaKit)

namespace {
constexpr double kShortImmunitySeconds = 2;
}  // namespace

void kqZhangchunhuaKit::enterShortImmunity(kqFighter& hero) {
    if (!m_shortImmunityOwned) return;
    m_shortImmunity = true;
    // The clock also runs outside the immunity, so it has to restart here or the next frame could
    // end the state at once.
    m_shortImmunityTime = 0;
    m_oldPhysicImmune = hero.isImmunePhysic();
    m_oldMagicImmune = hero.isImmuneMagic();
    hero.setImmunePhysic(true);
    hero.setImmuneMagic(true);
}

void kqZhangchunhuaKit::exitShortImmunity(kqFighter& hero) {
    // Past the 2 seconds onFrame calls this every frame; without the test it would keep writing
    // the old saved flags over newer ones.
    if (!m_shortImmunityOwned || !m_shortImmunity) return;
    hero.setImmunePhysic(m_oldPhysicImmune);
    hero.setImmuneMagic(m_oldMagicImmune);
    m_shortImmunity = false;
}

void kqZhangchunhuaKit::onFrame(kqFighter& hero, double dt) {
    if (!m_shortImmunityOwned) return;
    m_shortImmunityTime += dt;
    if (m_shortImmunityTime >= kShortImmunitySeconds) exitShortImmunity(hero);
}

const char* kqZhangchunhuaKit::idleSequence() const {
    return m_hidden ? ANIMATION_SEQUENCE_ZHANGCHUNHUA_ANXI_STATUS : nullptr;
}
