/*
 * Advances a battle's turn order one tick at a time: the two sub-rounds move first, then the
 * sequence waits for the current actor, starts one out-of-turn action or hands out the next normal
 * turn. The awaited hero stays in attackerHero and each side's next position in its own index, so
 * a tick resumes where the last one stopped. Sides alternate while both still owe turns, and a
 * finished round leads into the next. A reset must come before start, because start does not load
 * the round limit.
 */
#include "game/gamecore/battle/kqCombatRound.hpp"

#include <cstdio>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"

kqCombatRound* g_CombatRound = nullptr;

namespace {

// With no battle system the list is empty: the walks below then start nothing, and isAllDied is
// true for either side.
std::vector<kqHero*> heroesOf(int side, bool livingOnly) {
    return g_CombatSystem ? g_CombatSystem->getHeros(side, livingOnly) : std::vector<kqHero*>{};
}

kqCombatPlayer* combatPlayerOf(int side) { return g_CombatSystem ? g_CombatSystem->getCombatPlayer(side) : nullptr; }

// One of the three states is enough to lose the turn. Death is not tested here; the caller has
// already passed over the dead.
bool isAbleToAct(const kqHero& hero) { return !(hero.isHunmi() || hero.isMabi() || hero.isHeldStill()); }

}  // namespace

// ---- The controller ------------------------------------------------------------------------

void kqCombatRound::reset() {
    started = false;
    sequenceRound.reset(maxRound);
    lootAttackHeroRound.reset();
    clearDebuffHeroRound.reset();
}

void kqCombatRound::resetSection() {
    sequenceRound.reset(maxRound);
    lootAttackHeroRound.reset();
    clearDebuffHeroRound.reset();
    sequenceRound.start();
}

void kqCombatRound::start() {
    started = true;
    sequenceRound.start();
}

// The sub-rounds go before the sequence, so an action that ends in this tick has already cleared
// attackerHero and no longer holds the order when the sequence runs.
void kqCombatRound::update(double dt) {
    if (!started) return;
    lootAttackHeroRound.update(dt);
    clearDebuffHeroRound.update(dt);
    sequenceRound.update(dt);
}

bool kqCombatRound::isExecBigSkilling() {
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : heroesOf(side, false))
            if (hero->isExecBigSkilling()) return true;
    return false;
}

bool kqCombatRound::isExecRevivingSkill() {
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : heroesOf(side, false))
            if (hero->isReviving()) return true;
    return false;
}

// The player's own total decides when there is a player. Otherwise the listed heroes' HP is added
// up, and a side with no heroes counts as wiped out.
bool kqCombatRound::isAllDied(int side) {
    if (side != ForceType::Left && side != ForceType::Right) return false;
    kqCombatPlayer* player = combatPlayerOf(side);
    if (player) return player->getCurTotalHp() == 0;
    double total = 0;
    for (kqHero* hero : heroesOf(side, false)) total += hero->state().hp();
    return total == 0;
}

// ---- The turn order ------------------------------------------------------------------------

void kqCombatRoundSequence::reset(int max) {
    currAttackForceType = -1;
    curRound = 0;
    maxRound = max;
    curSelfFightIndex = curEnemyFightIndex = 0;
    attackerHero = nullptr;
    m_closed = nullptr;
    lastNormalSeqTime = 0;
}

void kqCombatRoundSequence::start() {
    curRound = 0;
    nextRound();
}

// Positions count from 1, so both sides begin at their first hero. The flags of the dead are
// cleared too, which leaves no stale flag on a hero that is revived later.
void kqCombatRoundSequence::nextRound() {
    ++curRound;
    curSelfFightIndex = curEnemyFightIndex = 1;
    attackerHero = nullptr;
    m_closed = nullptr;
    kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr;
    currAttackForceType = data ? data->getAttackerForce() : ForceType::Left;
    char line[96];
    std::snprintf(line, sizeof line, "----------------- nextround: %d -----------------", curRound);
    echo(line);
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : heroesOf(side, false)) hero->clearRoundFlag();
    if (g_CombatLegend) g_CombatLegend->newRound(curRound);
    if (g_CombatEnemyLegend) g_CombatEnemyLegend->newRound(curRound);
    if (g_CombatGuide) g_CombatGuide->newRound(curRound);
    // A step of zero time lets the buff system run on the new round without any duration passing.
    if (g_BuffSystem) g_BuffSystem->update(0);
}

void kqCombatRoundSequence::update(double dt) {
    // The viewer's treasure big skill holds the order until its timeline ends.
    if (g_CombatLegend && g_CombatLegend->isExecBigSkilling()) return;
    // Returning before updateCurrRound also stops lastNormalSeqTime, so time spent in a loot
    // attack does not count towards the action timeout.
    if (g_CombatRound && g_CombatRound->isExecLootAttackSkilling()) return;
    // With a limit of 30, the end of round 30 still moves the count to 31, which isTimeOver reads
    // as over; from 31 on the count stays put.
    if (curRoundIsOver() && curRound <= maxRound) {
        kqCombatPlayer* right = combatPlayerOf(ForceType::Right);
        const int wave = right ? right->curSection : 1;
        // A talk or a guide pause leaves the old round in place, so the same question is asked
        // again on the next tick until neither holds it.
        if (kqScreens::show(kqRoundCombatTalk{wave, curRound + 1})) return;
        if (g_CombatGuide && g_CombatGuide->newRoundNeedPause(wave, curRound + 1)) return;
        nextRound();
    }
    updateCurrRound(dt);
}

// begin both asks and starts, so the walk must stop at the first hero that accepts; going on would
// start a second action with only one awaited actor. Clearing m_closed makes the sequence wait for
// this hero even if it was the one just closed.
template <class Begin>
bool kqCombatRoundSequence::walkLiving(Begin begin) {
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : heroesOf(side, true))
            if (begin(*hero)) {
                attackerHero = hero;
                m_closed = nullptr;
                return true;
            }
    return false;
}

bool kqCombatRoundSequence::checkFightBackHero() {
    return walkLiving([](kqHero& h) { return h.checkExecFightBackSkill(); });
}

bool kqCombatRoundSequence::checkExecHpFullSkill() {
    return walkLiving([](kqHero& h) { return h.checkExecHpFullSkill(); });
}

bool kqCombatRoundSequence::checkKitsOutOfTurn() {
    return walkLiving([](kqHero& h) { return h.kit && h.kit->actsOutOfTurn(h); });
}

bool kqCombatRoundSequence::checkRedoHero() {
    return walkLiving([](kqHero& h) { return h.checkRedoBegin(); });
}

// Only the heroes last targeted by the current actor may answer, and only those of the other side,
// so a heal or buff on its own side provokes nothing. The first to start becomes the awaited
// actor.
bool kqCombatRoundSequence::checkRebackAttack() {
    if (!attackerHero || attackerHero->lastTargetList.empty()) return false;
    const int ownSide = attackerHero->getForceType();
    // The list may change while a counter-attack starts; walk a copy.
    const auto targets = attackerHero->lastTargetList;
    for (const auto& target : targets) {
        if (!target || target->getForceType() == ownSide) continue;
        if (target->checkRebackAttackBegin()) {
            attackerHero = target.get();
            m_closed = nullptr;
            return true;
        }
    }
    return false;
}

// A started loot attack is tracked by its sub-round and not by attackerHero, which is why update
// asks the controller about it separately.
bool kqCombatRoundSequence::checkLootAttack(int side) {
    if (!g_CombatRound) return false;
    for (kqHero* hero : heroesOf(side, true))
        if (g_CombatRound->lootAttackHeroRound.checkLootAttack(hero)) return true;
    return false;
}

bool kqCombatRoundSequence::checkClearDebuff(int side) {
    if (!g_CombatRound) return false;
    for (kqHero* hero : heroesOf(side, true))
        if (g_CombatRound->clearDebuffHeroRound.checkClearDebuff(hero)) return true;
    return false;
}

void kqCombatRoundSequence::updateCurrRound(double dt) {
    lastNormalSeqTime += dt;
    // The time runs from the last normal turn and is not set back by out-of-turn actions, so they
    // share its 5.5 s. Past that, the waiting and the out-of-turn offers are skipped and the next
    // turn is handed out, which sets the time to 0 again.
    if (lastNormalSeqTime <= kActionTimeout) {
        if (attackerHero) {
            if (!attackerHero->isRoundEnd() && attackerHero != m_closed) return;
            // All four closings run whichever kind of action the actor took, and must precede the
            // offers below, since those may replace attackerHero.
            attackerHero->checkFightBackSkillEnd();
            attackerHero->checkHpFullSkillEnd();
            attackerHero->checkRedoEnd();
            attackerHero->checkRebackAttackEnd();
            m_closed = attackerHero;
        }
        if (g_CombatRound && g_CombatRound->isExecLootAttackSkilling()) return;
        if (kqCombatRound::isExecBigSkilling()) return;
        if (kqCombatRound::isExecRevivingSkill()) return;
        if (kqCombatRound::isAllDied(ForceType::Left) || kqCombatRound::isAllDied(ForceType::Right)) return;
        // At most one offer starts per tick. An accepted one changes attackerHero, so a later
        // checkRebackAttack reads the targets of that newer actor.
        if (checkFightBackHero()) return;
        if (checkExecHpFullSkill()) return;
        if (checkRebackAttack()) return;
        if (checkRedoHero()) return;
        if (checkKitsOutOfTurn()) return;
        if (checkClearDebuff(ForceType::Left) || checkClearDebuff(ForceType::Right)) return;
    } else {
        char line[128];
        std::snprintf(line, sizeof line, "---------------------warnning: normal attack timeout: %g", lastNormalSeqTime);
        echo(line);
    }
    if (g_CombatGuide && g_CombatGuide->heroAllWait()) return;
    // This overrides the alternation once a side is done. With five able heroes on the left and
    // three on the right, the order is L1 R1 L2 R2 L3 R3 L4, then L5 straight away because the
    // right has no turn left.
    if (curRoundForceTypeIsOver(ForceType::Left)) {
        currAttackForceType = ForceType::Right;
    } else if (curRoundForceTypeIsOver(ForceType::Right)) {
        currAttackForceType = ForceType::Left;
    }
    const bool left = currAttackForceType == ForceType::Left;
    if (!left && currAttackForceType != ForceType::Right) return;
    // Returning here keeps currAttackForceType as it is, so the loot attack does not use up the
    // turn of the side that was due.
    if (checkLootAttack(left ? ForceType::Right : ForceType::Left)) return;
    lastNormalSeqTime = 0;
    m_closed = nullptr;
    attackerHero = left ? getCurRoundAttackHero(ForceType::Left, curSelfFightIndex)
                        : getCurRoundAttackHero(ForceType::Right, curEnemyFightIndex);
    if (attackerHero) {
        attackerHero->roundBegin();
        if (g_CombatGuide) g_CombatGuide->heroRoundBegin(curRound, attackerHero);
    }
    currAttackForceType = left ? ForceType::Right : ForceType::Left;
}

kqHero* kqCombatRoundSequence::getCurRoundAttackHero(int side, int k) {
    const std::vector<kqHero*> list = heroesOf(side, false);
    const int count = static_cast<int>(list.size());
    std::vector<int> positions;
    // The search wraps round: from k = 3 it visits 3, 4, 5, 1, 2, 3. Positions beyond the list are
    // skipped below.
    for (int p = k; p <= 5; ++p) positions.push_back(p);
    for (int p = 1; p <= k; ++p) positions.push_back(p);
    for (int p : positions) {
        if (p < 1 || p > count) continue;
        kqHero* hero = list[p - 1];
        if (!hero || hero->isDie()) continue;
        if (!isAbleToAct(*hero)) {
            // Position k is visited twice when nobody can act, so the flag keeps
            // roundSimpleNoAction from running again for a turn already ended.
            if (!hero->roundEnded) hero->roundSimpleNoAction();
            hero->roundEnded = true;
            continue;
        }
        int& index = side == ForceType::Left ? curSelfFightIndex : curEnemyFightIndex;
        // With five heroes, position 2 leads to 3 and position 5 back to 1. The index moves only
        // when a hero is returned.
        index = count < p + 1 ? 1 : p + 1;
        return hero;
    }
    return nullptr;
}

// The dead owe no turn, so a side that is empty or wholly dead is over.
bool kqCombatRoundSequence::curRoundForceTypeIsOver(int side) const {
    const std::vector<kqHero*> list = heroesOf(side, false);
    for (size_t i = 0; i < list.size() && i < 5; ++i)
        if (!list[i]->isDie() && !list[i]->roundEnded) return false;
    return true;
}

// A pending redo or HP-full action keeps the round open even after the hero's normal turn has
// ended.
bool kqCombatRoundSequence::curRoundIsOver() const {
    if (attackerHero && !attackerHero->isRoundEnd()) return false;
    for (int side : {ForceType::Left, ForceType::Right}) {
        const std::vector<kqHero*> list = heroesOf(side, false);
        const int from = side == ForceType::Left ? curSelfFightIndex : curEnemyFightIndex;
        // Only positions from the side's index on are read; once the last hero has been taken the
        // index is back at 1 and the whole side is covered. The lower bound of 1 matters after a
        // reset, when the index is 0 and p - 1 would be negative.
        for (int p = std::max(from, 1); p <= 5 && p <= static_cast<int>(list.size()); ++p) {
            const kqHero* hero = list[p - 1];
            if (hero->isDie()) continue;
            if (!hero->roundEnded || hero->needRedo || hero->hpFullPending) return false;
        }
    }
    return true;
}
