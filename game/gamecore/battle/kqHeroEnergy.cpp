/*
 * Keeps the counters and, for two of them, changes the hero as points come and go. Without a hero
 * only the numbers move.
 */
#include "game/gamecore/battle/kqHeroEnergy.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

void kqHeroEnergy::init(kqHero* owner) { *this = kqHeroEnergy(owner); }

void kqHeroEnergy::addCongYi() {
    ++congYi;
    if (!congYiManJin || !hero) return;
    kqFighter* fighter = fighterOf(hero);
    // Equality fires this on the tenth point only: 1000 HP loses 900.
    if (congYi == congyi10) fighter->addAndDecHp(-0.9 * fighter->state().hp());
    if (congYi == congyi20) fighter->addOwnBuff(kCongYiBuff);
}

void kqHeroEnergy::addLeiJie() {
    if (leiJie >= kLeiJieMax) return;
    ++leiJie;
    if (!hero) return;
    fighterOf(hero)->addBuffMagicAttack(kLeiJieMagicAttack);
    fighterOf(hero)->showTextBubble(ECombatBubble::MagicAttackUp);
}

void kqHeroEnergy::clearLeiJie() {
    // Must read leiJie before it is zeroed: 3 points take back 0.3.
    if (hero && leiJie != 0) fighterOf(hero)->addBuffMagicAttack(-leiJie * kLeiJieMagicAttack);
    leiJie = 0;
}

void kqHeroEnergy::clearAll() {
    clearLeiJie();
    congYi = yiTian = naHun = longDan = 0;
}
