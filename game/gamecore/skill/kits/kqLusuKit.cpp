/*
 * Uses the HP-change point only as a notice of damage: it returns false on every path and leaves
 * the amount alone, so the damage goes on as it came.
 */
#include "game/gamecore/skill/kits/kqLusuKit.hpp"

#include <utility>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqLusuKit)

void kqLusuKit::enableMpOnDamage(double mp, std::string skillName) {
    m_mpOnDamage = true;
    m_mp = mp;
    m_skillName = std::move(skillName);
}

bool kqLusuKit::takesHpChange(kqFighter& hero, double& amount, int, kqFighter*) {
    // Heals and changes of 0 give no MP.
    if (amount >= 0 || !m_mpOnDamage) return false;
    hero.addAndDecMp(m_mp);
    hero.popupStringBubble(m_skillName);
    hero.showTextBubble(ECombatBubble::MpUp);
    return false;
}
