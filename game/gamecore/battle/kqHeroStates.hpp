#pragma once
// The seven states a fighter lives through in a battle: Wait (hidden), Enter (the walk-in from
// behind its cell), Show (the entrance pose; ready to fight when it ends), Fight, Die (the die
// sequence, the death passives of every hero, the fade), Revive and Win.
//
// The walk-in's offset and time are drawn from the battle's picture generator, so a battle
// and its pictures repeat exactly.
#include "game/gamecore/battle/kqHeroStateMachine.hpp"

class kqHeroState_Wait : public kqHeroState {
public:
    void enter(kqHero& hero) override;
    void exit(kqHero& hero) override;
};

class kqHeroState_Enter : public kqHeroState {
public:
    // The walk-in starts 438 x r / 10 pixels behind the cell (r from 9 to 11) and takes
    // 1.3 + s / 10 seconds (s from 0 to 6).
    static constexpr float kBehindUnit = 438.0f / 10.0f;
    void enter(kqHero& hero) override;
    void exit(kqHero& hero) override;
    // The looping run sound of the hero's avatar while it walks in; -1 when none plays.
    int soundId = -1;
};

class kqHeroState_Show : public kqHeroState {
public:
    void enter(kqHero& hero) override;
    void update(kqHero& hero, double dt) override;
    double accumTime = 0, durationTime = 0;
};

class kqHeroState_Fight : public kqHeroState {
public:
    void enter(kqHero& hero) override;
};

class kqHeroState_Die : public kqHeroState {
public:
    // When, after the state began, the death end runs, the fade starts and the hero is hidden,
    // for a measured die sequence of d seconds.
    struct Times {
        double deathEnd = 0, fadeStart = 0, hidden = 0;
    };
    static Times timesFor(double d);
    static constexpr double kFadeSeconds = 1;

    void enter(kqHero& hero) override;
    void exit(kqHero& hero) override;
    // The death passives of every hero, then the hero's real death when its HP is still gone.
    static void deathEnd(kqHero& hero);
};

class kqHeroState_Revive : public kqHeroState {
public:
    void enter(kqHero& hero) override;
    void update(kqHero& hero, double dt) override;
    void exit(kqHero& hero) override;
    double accumTime = 0, durationTime = 0;

private:
    bool m_done = false;
};

class kqHeroState_Win : public kqHeroState {
public:
    void enter(kqHero& hero) override;
};
