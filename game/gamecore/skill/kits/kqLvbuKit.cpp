/*
 * Rewards each kill through onKill with the amount stored by enableKillBonus; nothing here takes
 * it back, so several kills add up.
 */
#include "game/gamecore/skill/kits/kqLvbuKit.hpp"

#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqStringTable.hpp"

KQ_DEFINE_KIT(kqLvbuKit)

namespace {
constexpr int kKillBonusText = 400030;
}  // namespace

void kqLvbuKit::enableKillBonus(double attackAdd) {
    m_killBonus = true;
    m_attackAdd = attackAdd;
}

void kqLvbuKit::onKill(kqFighter& hero, kqFighter&) {
    // An amount of 0 or less also skips the bubble, so no bonus is announced that was not given.
    if (!m_killBonus || m_attackAdd <= 0) return;
    hero.addBuffPhysicAttack(m_attackAdd);
    hero.popupStringBubble(getStringTable(kKillBonusText));
}
