#include "game/gamecore/skill/kits/kqXiaoqiaoKit.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"

KQ_DEFINE_KIT(kqXiaoqiaoKit)

namespace {
constexpr const char* kMpGiftText = "添香";
}  // namespace

void kqXiaoqiaoKit::enableMpGift(double mp) {
    m_mpGift = true;
    m_mp = mp;
}

void kqXiaoqiaoKit::giveMp(kqHero& hero) {
    if (!m_mpGift || !g_CombatSystem) return;
    kqHero* best = nullptr;
    for (kqHero* ally : g_CombatSystem->getHeros(hero.getForceType(), true))
        if (ally->state().mp() < 100 && (!best || ally->state().mp() > best->state().mp())) best = ally;
    if (!best) return;
    best->addAndDecMp(m_mp);
    best->popupStringBubble(kMpGiftText);
    best->showTextBubble(ECombatBubble::MpUp);
}
