#pragma once
// The battle's last two states. The finish state has the outcome graded, waits for the
// finishing talk, then sends the mode's result request, poses the winners, and 3.5 s after the
// talk (unpaused time), once the result answer has arrived, sends the mode's end event, on
// which the mode's window opens the win or lose window. The first-combat-finish state is the
// prologue's empty end.
//
// The finish state's listeners, one for each kind's result answer (kqCombatKinds), stay
// registered on the event bus for the state's life, whichever state is current; free takes
// them off, and so does the state's end.
#include <set>

#include "game/gamecore/battle/kqCombatStateMachine.hpp"

class kqCombatState_Finish : public kqCombatState {
public:
    static constexpr double kEndWaitSeconds = 3.5;

    kqCombatState_Finish() = default;
    // A state let go of without free takes its listeners with it: they would call into it.
    ~kqCombatState_Finish() override;
    kqCombatState_Finish(const kqCombatState_Finish&) = delete;
    kqCombatState_Finish& operator=(const kqCombatState_Finish&) = delete;

    // Sets the fields and registers the result listeners.
    void init(int id) override;
    // Unregisters them.
    void free() override;
    void enter() override;
    void update(double dt) override;
    void talkOver() override;

    // The winners' pose: every living hero of the winning side.
    void playWinnerPos();
    // The cheer of a won battle (one star or more), else the cheer of a lost one.
    void playFightCheerMusic();

    bool talking = true;
    bool sendUIEvent = false;
    double accumTime = 0;

private:
    // The owner the result listeners are registered under: the bus knows them by its address.
    struct ResultListeners {};
    void dropListeners();

    ResultListeners m_listeners;
    // The kinds (COMBAT_TYPE_...) whose result answer came since the talk ended.
    std::set<int> m_answered;
    bool m_registered = false;
};

class kqCombatState_FirstCombatFinish : public kqCombatState {};
