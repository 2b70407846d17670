#pragma once
// The out-of-turn sub-rounds of the round controller: each runs one hero's out-of-turn action
// to its end and then frees the turn order, and caps how long the turn order waits for it.
// The loot attack (1 s) strikes before the other side's normal turn; the clear-debuff action
// (1.5 s) removes the debuffs the hero's side received in the current round.
//
// States: idle (no hero), offered (hero recorded, not begun), running (begun, not over). An
// offer moves to offered or running; the end, the cap or the hero's death back to idle; a wiped
// side drops an offer that has not begun. Ending stops the turn order waiting, not the skill.
//
// The fight-back sub-round of the same form is not built: nothing creates it, and the hero has
// no operations for it; fight-backs run through the sequence itself.
#include "game/gamecore/battle/kqCounted.hpp"

class kqHero;

class kqCombatRoundOutOfTurn {
public:
    explicit kqCombatRoundOutOfTurn(double cap);
    virtual ~kqCombatRoundOutOfTurn();
    void reset();
    void free() {}
    void update(double dt);
    bool isRunning() const { return hero && starting && !over; }
    // Clears the sequence's awaited actor when an action runs, then back to idle.
    void end();

    kqRefPtr<kqHero> hero;
    bool starting = false;
    bool over = true;
    double accumTime = 0;

protected:
    // Records the hero and asks it to start; true when it started.
    bool offer(kqHero* candidate);
    virtual bool start(kqHero& candidate) = 0;
    virtual bool actionIsOver(kqHero& running) = 0;

private:
    double m_cap;
};

class kqCombatRoundLootAttackHero : public kqCombatRoundOutOfTurn {
public:
    static constexpr double kCap = 1;
    kqCombatRoundLootAttackHero() : kqCombatRoundOutOfTurn(kCap) {}
    bool checkLootAttack(kqHero* candidate);
    void endLootAttack() { end(); }
    bool isLootAttacking() const { return isRunning(); }

protected:
    bool start(kqHero& candidate) override;
    bool actionIsOver(kqHero& running) override;
};

class kqCombatRoundClearDebuffHero : public kqCombatRoundOutOfTurn {
public:
    static constexpr double kCap = 1.5;
    kqCombatRoundClearDebuffHero() : kqCombatRoundOutOfTurn(kCap) {}
    bool checkClearDebuff(kqHero* candidate);
    void endClearDebuff() { end(); }
    bool isClearDebuffing() const { return isRunning(); }

protected:
    bool start(kqHero& candidate) override;
    bool actionIsOver(kqHero& running) override;
};
