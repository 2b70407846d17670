/*
 * Runs his charge in three steps and pays his kill rewards. startCharge arms the charge, the first
 * beforeStrike after it puts the bonus on, and endCharge takes the same amounts off and stuns him.
 * The kill rewards share nothing with the charge and run only when called directly.
 */
#include "game/gamecore/skill/kits/kqTaishiciKit.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqTaishiciKit)

namespace {
constexpr int kChargeBuff = 58;
constexpr double kChargeAttack = 0.5;
constexpr int kStunBuff = 1;
}  // namespace

void kqTaishiciKit::startCharge(kqFighter& hero, double criticalPoints) {
    m_hasCharge = m_charging = true;
    m_chargeCritical = criticalPoints;
    hero.addOwnBuff(kChargeBuff);
}

void kqTaishiciKit::beforeStrike(kqFighter& hero, kqFighter&) {
    // m_chargeApplied lets the bonus on once per charge: without it, a skill striking three
    // targets would add it three times.
    if (!m_hasCharge || !m_charging || m_chargeApplied) return;
    m_chargeApplied = true;
    hero.addAbsViolent(m_chargeCritical);
    hero.addBuffPhysicAttack(kChargeAttack);
}

void kqTaishiciKit::endCharge(kqFighter& hero) {
    // A charge that has struck nothing yet is not ended: it stays armed, without a stun, for a
    // later strike.
    if (!m_chargeApplied) return;
    m_charging = m_chargeApplied = false;
    // Subtracts the field that beforeStrike added, so m_chargeCritical must keep its value between
    // the two.
    hero.addAbsViolent(-m_chargeCritical);
    hero.addBuffPhysicAttack(-kChargeAttack);
    hero.addOwnBuff(kStunBuff);
    hero.removeBuff(kChargeBuff);
}

void kqTaishiciKit::enableActAgain(double hpBackShare) {
    m_actAgain = true;
    m_actAgainHpBack = hpBackShare;
}

void kqTaishiciKit::enableArcheryBonus(double attackAdd) {
    m_archery = true;
    m_archeryAttackAdd = attackAdd;
}

void kqTaishiciKit::actAgain(kqFighter& hero) {
    if (!m_actAgain) return;
    hero.setNeedRedo(false);
    hero.addAndDecHp(hero.state().baseMaxHp() * m_actAgainHpBack, false, 1);
}

void kqTaishiciKit::archeryBonus(kqFighter& hero) {
    if (!m_archery) return;
    hero.addBuffPhysicAttack(m_archeryAttackAdd);
    hero.showTextBubble(ECombatBubble::PhysicAttackUp);
}
