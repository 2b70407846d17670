#pragma once
// The round controller (g_CombatRound): who acts when. It holds the round limit of a wave, the
// turn order (kqCombatRoundSequence), which counts the rounds and hands out turns, and the two
// out-of-turn sub-rounds (loot attack, clear-debuff). The fight sub-state drives it once a
// tick; each new wave restarts the count.
//
// It computes no action itself: it starts a hero's turn through the hero's turn operations and
// waits until the hero reports its turn over (roundEnded). Between turns it offers the heroes
// with special passives an out-of-turn action, in a fixed order: fight-back, HP-full,
// counter-attack, redo, clear-debuff; a loot attack is offered just before each normal turn.
// The sequence addresses heroes by their position 1 to 5 in a side's full list (the dead keep
// their positions), never by cell.
#include <algorithm>

#include "game/gamecore/battle/kqCombatRoundHero.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"

class kqHero;

class kqCombatRoundSequence {
public:
    // An actor not done this long after its turn was handed out is no longer waited for.
    static constexpr double kActionTimeout = 5.5;

    kqCombatRoundSequence() { reset(0); }
    void reset(int maxRound);
    // Round 1 begins.
    void start();
    void nextRound();
    void update(double dt);
    void updateCurrRound(double dt);
    bool checkFightBackHero();
    bool checkExecHpFullSkill();
    // A kit that acts out of turn (after the built-in checks).
    bool checkKitsOutOfTurn();
    bool checkRebackAttack();
    bool checkRedoHero();
    bool checkLootAttack(int side);
    bool checkClearDebuff(int side);
    bool curRoundIsOver() const;
    bool curRoundForceTypeIsOver(int side) const;
    // The next able hero of the side from position startPosition on (see the algorithm); the
    // heroes that cannot act on the way have their turn without an action.
    kqHero* getCurRoundAttackHero(int side, int startPosition);
    bool isTimeOver() const { return curRound > maxRound; }
    int getCurRound() const { return curRound; }

    int curRound = 0;
    int maxRound = 0;
    int currAttackForceType = -1;
    int curSelfFightIndex = 0, curEnemyFightIndex = 0;
    // The hero whose action the sequence waits for; the sub-rounds and one treasure skill clear it.
    kqHero* attackerHero = nullptr;
    double lastNormalSeqTime = 0;

private:
    // The actor whose turn was seen over and whose out-of-turn actions were closed: closing one
    // puts back the turn flag saved when it began, which is still open for a hero that owed its
    // turn then (a fight-back before its own turn), and that hero, acting no more, is not
    // waited for again. Cleared whenever another actor is taken.
    const kqHero* m_closed = nullptr;

    // The living heroes of the left side, then of the right, in list order.
    template <class Begin>
    bool walkLiving(Begin begin);
};

class kqCombatRound {
public:
    kqCombatRound() = default;
    virtual ~kqCombatRound() = default;
    kqCombatRound(const kqCombatRound&) = delete;
    kqCombatRound& operator=(const kqCombatRound&) = delete;

    void free() {}
    // Takes effect at the next reset.
    void setMaxRound(int n) { maxRound = n; }
    // Not started, round 0.
    void reset();
    // The next wave's round 1 begins; started unchanged.
    void resetSection();
    // Round 1 begins (the battle screen, 0.7 s after it first shows its controls).
    void start();
    void update(double dt);

    // 0 before the wave's first round, then 1, 2 and so on; each wave starts again from 1.
    virtual int getCurRound() const { return sequenceRound.getCurRound(); }
    bool isTimeOver() const { return sequenceRound.isTimeOver(); }
    // The rounds the wave has had. When the last round allowed ends the count steps one past the
    // limit, which is how time over is told; no turn is taken in that step, so it is no round.
    int roundsPlayed() const { return std::min(getCurRound(), maxRound); }
    bool isExecLootAttackSkilling() const { return lootAttackHeroRound.isLootAttacking(); }
    bool isExecClearDebuffSkilling() const { return clearDebuffHeroRound.isClearDebuffing(); }
    // Some hero of either side, dead or alive, has its big skill in action.
    static bool isExecBigSkilling();
    // Some hero of either side is reviving.
    static bool isExecRevivingSkill();
    // The side's current HP total of the wave is 0; false for a value that is no side.
    static bool isAllDied(int side);
    bool isStarted() const { return started; }

    // For a test of a round's readers: the count without running rounds.
    void setCurRound(int round) { sequenceRound.curRound = round; }

    bool started = false;
    int maxRound = 30;  // FIGHT_TOTAL_ROUND
    kqCombatRoundSequence sequenceRound;
    kqCombatRoundLootAttackHero lootAttackHeroRound;
    kqCombatRoundClearDebuffHero clearDebuffHeroRound;
};

// Made by the battle system; nothing before.
extern kqCombatRound* g_CombatRound;
