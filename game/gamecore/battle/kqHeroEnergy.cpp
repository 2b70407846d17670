#include "game/gamecore/battle/kqHeroEnergy.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"

void kqHeroEnergy::init(kqHero* owner) { *this = kqHeroEnergy(owner); }

void kqHeroEnergy::addCongYi() {
    ++congYi;
    if (!congYiManJin || !hero) return;
    if (congYi == congyi10) hero->addAndDecHp(-0.9 * hero->state().hp());
    if (congYi == congyi20 && g_BuffSystem) g_BuffSystem->createBuff(hero, hero, kCongYiBuff, 0, 0);
}

void kqHeroEnergy::addLeiJie() {
    if (leiJie >= kLeiJieMax) return;
    ++leiJie;
    if (!hero) return;
    hero->addBuffMagicAttack(kLeiJieMagicAttack);
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::MagicAttackUp, 0, 0, 1);
}

void kqHeroEnergy::clearLeiJie() {
    if (hero && leiJie != 0) hero->addBuffMagicAttack(-leiJie * kLeiJieMagicAttack);
    leiJie = 0;
}

void kqHeroEnergy::clearAll() {
    clearLeiJie();
    congYi = yiTian = naHun = longDan = 0;
}
