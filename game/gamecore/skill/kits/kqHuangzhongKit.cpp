#include "game/gamecore/skill/kits/kqHuangzhongKit.hpp"

#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/kqStringTable.hpp"

KQ_DEFINE_KIT(kqHuangzhongKit)

namespace {
constexpr int kFullImmunityBuff = 11;
constexpr int kBreakImmunityText = 400040;
}  // namespace

void kqHuangzhongKit::beforeStrike(kqHero&, kqHero& target) {
    if (!g_BuffSystem || !g_BuffSystem->heroHasBuff(&target, kFullImmunityBuff)) return;
    target.popupStringBubble(getStringTable(kBreakImmunityText));
    g_BuffSystem->removeHeroBuffById(&target, kFullImmunityBuff);
}
