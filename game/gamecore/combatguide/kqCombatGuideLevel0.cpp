/*
 * Drives the prologue by polling: heroAllWait checks two one-time triggers, Zhaoyun's full MP and
 * Diaochan's death, whose flags start lowers for a new battle. The first flag also decides in
 * canTouchBigSkill whether portraits react, until the guide panel has shown its ball pointer.
 * Round 2 and dropped balls are handled apart from these flags.
 */
#include "game/gamecore/combatguide/kqCombatGuideLevel0.hpp"

#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/kqScreens.hpp"

namespace {

kqHero* findHero(int side, int templateId) {
    return g_CombatSystem ? g_CombatSystem->getHeroByTemplateId(side, templateId) : nullptr;
}

}  // namespace

std::unique_ptr<kqCombatGuideLevel0> kqCombatGuideLevel0::create() {
    auto guide = std::make_unique<kqCombatGuideLevel0>();
    guide->initBase();
    guide->initMy();
    return guide;
}

void kqCombatGuideLevel0::start() {
    for (kqHero* hero : heroesOf(ForceType::Left, true)) {
        if (fighterOf(hero)->getTemplateId() != kZhaoyun) continue;
        fighterOf(hero)->setMp(60);
        fighterOf(hero)->setTurnMpFactor(1.8);
        fighterOf(hero)->pointMpFinger();
    }
    zyTriggered = false;
    dcDiedTrigger = false;
}

// The pause and the flag come together, so the tap is allowed from the moment the battle stands
// still.
bool kqCombatGuideLevel0::heroAllWait() {
    if (!zyTriggered) {
        kqHero* zhaoyun = findHero(ForceType::Left, kZhaoyun);
        if (zhaoyun && fighterOf(zhaoyun)->state().mp() >= 100) {
            // The finger now shows on his portrait; the player's tap casts and resumes.
            if (g_CombatSystem) g_CombatSystem->pause();
            zyTriggered = true;
        }
    }
    if (!dcDiedTrigger) {
        kqHero* diaochan = findHero(ForceType::Right, kDiaochan);
        kqHero* lvbu = findHero(ForceType::Right, kLvbu);
        // Without Lvbu the flag stays down and the test repeats at the next call, with no effect
        // on the fight.
        if (diaochan && fighterOf(diaochan)->isDie() && lvbu) {
            fighterOf(lvbu)->setSkillSequenceIndex(kLvbuSequenceIndex);
            fighterOf(lvbu)->setMp(100);
            fighterOf(lvbu)->addAbsPhysicAttack(kLvbuAttackAdd);
            fighterOf(lvbu)->reopenRound();
            if (g_CombatRound) {
                g_CombatRound->sequenceRound.currAttackForceType = ForceType::Right;
                g_CombatRound->sequenceRound.curEnemyFightIndex = 1;
            }
            kqScreens::show(kqRoundCombatTalk{kStrikeTalkSection, kStrikeTalkRound});
            // Returning true holds the pick for this frame; with the flag up, the next call skips
            // this block and picking goes on.
            dcDiedTrigger = true;
            return true;
        }
    }
    return false;
}

bool kqCombatGuideLevel0::newRound(int round) {
    if (round != 2) return false;
    for (kqHero* hero : heroesOf(ForceType::Right, false)) {
        if (fighterOf(hero)->getTemplateId() != kArcher) continue;
        // The guard buffs go before the HP is set, and a missing buff system skips just their
        // removal.
        if (g_BuffSystem)
            for (int buffId : kGuardBuffs) g_BuffSystem->removeBuff(hero, buffId);
        fighterOf(hero)->setHp(kArcherHp);
        fighterOf(hero)->barsFollow();
    }
    return false;
}

void kqCombatGuideLevel0::heroDiedShowBall(kqVec2 position) {
    if (g_CombatGuide && g_CombatGuide->firstGuidePanel) g_CombatGuide->firstGuidePanel->showGodEquipBallGuide(position);
}

// The ball test comes first because zyTriggered stays true for the rest of the battle and would
// otherwise keep taps open.
bool kqCombatGuideLevel0::canTouchBigSkill() {
    if (g_CombatGuide && g_CombatGuide->firstGuidePanel && g_CombatGuide->firstGuidePanel->hasShownBall()) return false;
    return zyTriggered;
}
