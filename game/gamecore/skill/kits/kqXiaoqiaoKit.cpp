/*
 * Picks one ally and gives the stored MP when giveMp is called; it is not a kit point, so the
 * frame never runs it.
 */
#include "game/gamecore/skill/kits/kqXiaoqiaoKit.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqXiaoqiaoKit)

namespace {
constexpr const char* kMpGiftText = "添香";
}  // namespace

void kqXiaoqiaoKit::enableMpGift(double mp) {
    m_mpGift = true;
    m_mp = mp;
}

void kqXiaoqiaoKit::giveMp(kqFighter& hero) {
    if (!m_mpGift) return;
    kqFighter* best = nullptr;
    // With MP of 100, 80, 80 and 30, the first 80 is chosen: full allies are passed over, and the
    // strict comparison keeps the earlier of equals.
    for (kqFighter* ally : hero.livingAllies())
        if (ally->state().mp() < 100 && (!best || ally->state().mp() > best->state().mp())) best = ally;
    if (!best) return;
    best->addAndDecMp(m_mp);
    best->popupStringBubble(kMpGiftText);
    best->showTextBubble(ECombatBubble::MpUp);
}
