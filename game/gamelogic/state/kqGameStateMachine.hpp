#pragma once
// The game state machine (g_GameStateMachine): the client is always in one of the states
// Logo, Login and Scene. A switch exits the old state, then enters the new one; every state
// shows its own scene. Each frame the machine performs a pending switch, runs the current
// state's update and the network handler's, and, when one was requested, purges the
// animations, sprite frames and textures that nothing holds.
//
// Drivers of update(): the host's frame handler, every frame, with the director's step; in
// the Scene state the main scene's own per-frame update as well. Time moves once a frame: a
// second run within the same director frame hands the state 0 s, so it finds nothing pending
// and repeats only flag-guarded steps.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "game/gamelogic/state/kqGameState.hpp"

class kqGameStateMachine {
public:
    // Stores the state under the id when the id is below GameState_Max and the state is present.
    void RegisterState(int id, std::unique_ptr<kqGameState> state);
    // Deferred switch at the start of the next update; ignored for the current id.
    void SetState(int id);
    // Switch now: ignored for the current id; else the current state's onExit, then (when a
    // state is registered under the id) its onEnter, and the id becomes current.
    void setStateImmediate(int id);
    kqGameState* getCurrState() const;
    int getCurrStateId() const { return m_eState; }
    kqGameState* findState(int id) const;
    // `dt`: the step of the director's frame this run belongs to, in seconds.
    void update(double dt);
    // Requests a purge at the end of the next update (the same frame's when called before
    // that step); two requests before it run one purge.
    void freeUnusedMem() { m_freeMem = true; }
    // Registers the Logo state (the Login and Scene states are their features', registered
    // before), installs the host handlers, enters the first state (Login when the native
    // auto-patcher is on, else Logo) and sets the frame interval to 1/30 s. Back in the
    // foreground, the Scene state, when current, is told so.
    void init();
    // Forgets every registered state; no onExit runs.
    void free();

    int m_eState = GameState_Invalid;
    int m_eNextState = GameState_Invalid;
    std::map<int, std::unique_ptr<kqGameState>> m_kStates;
    bool m_freeMem = false;

private:
    void purge();

    // The director's frame of the last run that passed its time on.
    std::optional<std::uint64_t> m_timedFrame;
};

// Makes the machine with the login's and the city's states (kqLoginState, kqMainState) and runs
// its init (which enters the first state).
kqGameStateMachine* createStateMachine(std::unique_ptr<kqGameState> login, std::unique_ptr<kqGameState> scene);

extern kqGameStateMachine* g_GameStateMachine;
