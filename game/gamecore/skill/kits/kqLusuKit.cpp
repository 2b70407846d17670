#include "game/gamecore/skill/kits/kqLusuKit.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqLusuKit)

namespace {
constexpr const char* kMpOnDamageText = "反馈 ";
}  // namespace

void kqLusuKit::enableMpOnDamage(double mp) {
    m_mpOnDamage = true;
    m_mp = mp;
}

bool kqLusuKit::takesHpChange(kqFighter& hero, double& amount, int, kqFighter*) {
    if (amount >= 0 || !m_mpOnDamage) return false;
    hero.addAndDecMp(m_mp);
    hero.popupStringBubble(kMpOnDamageText);
    hero.showTextBubble(ECombatBubble::MpUp);
    return false;
}
