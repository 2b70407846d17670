#pragma once
// The fighter's state machine (HeroState_...). It starts in no state; a switch to the current
// id or to an id without a state is ignored, otherwise the old state exits, the new one enters
// and its id is stored. Its update enters the die state once HP has stayed at 0 or below for
// more than 0.8 s, and goes back to the fight state when HP rises above 0 while dying; without
// a current state it does nothing.
#include <map>
#include <memory>

class kqHero;

// The hero states: the machine's ids.
inline constexpr int HeroState_Invalid = 0;
inline constexpr int HeroState_Wait = 1;
inline constexpr int HeroState_Enter = 2;
inline constexpr int HeroState_Show = 3;
inline constexpr int HeroState_Fight = 4;
inline constexpr int HeroState_Die = 5;
inline constexpr int HeroState_Revive = 6;
inline constexpr int HeroState_Win = 7;

class kqHeroState {
public:
    virtual ~kqHeroState() = default;
    virtual void enter(kqHero& hero) { (void)hero; }
    virtual void exit(kqHero& hero) { (void)hero; }
    virtual void update(kqHero& hero, double dt) {
        (void)hero;
        (void)dt;
    }
};

class kqHeroStateMachine {
public:
    // The seven hero states (kqHeroStates.hpp); no current state until the first request.
    explicit kqHeroStateMachine(kqHero* hero);

    void update(double dt);
    void setCurrState(int stateId);
    int getCurrStateId() const { return m_currStateId; }
    // A later state for the same id replaces the earlier one.
    void setState(int stateId, std::unique_ptr<kqHeroState> state);

    static constexpr double kDieDelay = 0.8;

private:
    kqHero* m_hero;
    std::map<int, std::unique_ptr<kqHeroState>> m_states;
    int m_currStateId = 0;
    // The state of m_currStateId, null without one: looked up at each switch, not each frame.
    kqHeroState* m_current = nullptr;
    double m_deadTime = 0;  // how long HP has been at 0 or below
};
