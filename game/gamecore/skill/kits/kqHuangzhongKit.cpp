/*
 * Takes the full-immunity buff off in beforeStrike, ahead of every test of the hit, so the hit
 * that breaks it already meets a target without it.
 */
#include "game/gamecore/skill/kits/kqHuangzhongKit.hpp"

#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqStringTable.hpp"

KQ_DEFINE_KIT(kqHuangzhongKit)

namespace {
constexpr int kFullImmunityBuff = 11;
constexpr int kBreakImmunityText = 400040;
}  // namespace

void kqHuangzhongKit::beforeStrike(kqFighter&, kqFighter& target) {
    // A target without the buff gets no bubble either.
    if (!target.hasBuff(kFullImmunityBuff)) return;
    target.popupStringBubble(getStringTable(kBreakImmunityText));
    target.removeBuff(kFullImmunityBuff);
}
