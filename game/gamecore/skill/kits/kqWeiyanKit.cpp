/*
 * Holds two separate rules: onDodged pays him for a hit that missed, adjustTakenDamage changes one
 * that landed. Each returns at once until its own enable call has stored its shares.
 */
#include "game/gamecore/skill/kits/kqWeiyanKit.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqStringTable.hpp"

KQ_DEFINE_KIT(kqWeiyanKit)

namespace {
constexpr double kDodgeHeal = 0.05;
constexpr int kDodgeText = 600012, kPrideText = 600013;
}  // namespace

void kqWeiyanKit::enableDodgeReward(double mp) {
    m_dodgeReward = true;
    m_dodgeMp = mp;
}

void kqWeiyanKit::enablePride(double selfExtraShare, double attackerShare) {
    m_pride = true;
    m_prideSelfExtra = selfExtraShare;
    m_prideAttackerShare = attackerShare;
}

void kqWeiyanKit::onDodged(kqFighter& hero) {
    if (!m_dodgeReward) return;
    // Counted on his current maximum HP, not the base one: 1000 gives 50.
    hero.addAndDecHp(hero.state().maxHp() * kDodgeHeal, false, 1);
    hero.addAndDecMp(m_dodgeMp);
    hero.popupStringBubble(getStringTable(kDodgeText));
    hero.showTextBubble(ECombatBubble::MpUp);
}

void kqWeiyanKit::adjustTakenDamage(kqFighter& hero, kqFighter& attacker, double& damage) {
    if (!m_pride) return;
    // Must come before the raise, as both use the same damage variable. With an extra share of 0.2
    // and an attacker share of 0.3, a hit of 100 costs the attacker 30 and reaches him as 120.
    attacker.addAndDecHp(-(damage * m_prideAttackerShare));
    damage *= 1 + m_prideSelfExtra;
    hero.popupStringBubble(getStringTable(kPrideText));
}
