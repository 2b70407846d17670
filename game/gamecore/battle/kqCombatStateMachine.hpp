#pragma once
// The battle's state machine: ready (the heroes walk in), fight (the rounds run and waves
// change, through a sub-machine of its own), finish (the outcome, the result request and the
// end event) and first-combat-finish (the prologue's end). The battle system makes it once,
// switches it to ready at every battle start and updates it on every unpaused tick; every
// other switch is made by the states themselves, except the prologue's end (the talk window).
//
// Both machines ignore a switch to the current id or to an id without a state; otherwise the
// old state exits and the new one enters. The combat machine stores the new id before the
// enter runs; the fight sub-machine only after it, so that while the next-wave state enters
// the sub-machine still reports FightSubState_Fight.
#include <map>
#include <memory>
#include <optional>


inline constexpr int CombatState_Invalid = 0;
inline constexpr int CombatState_Ready = 1;
inline constexpr int CombatState_Fight = 2;
inline constexpr int CombatState_Finish = 3;  // the battle is decided: every buff ends
inline constexpr int CombatState_FirstCombatFinish = 4;

inline constexpr int FightSubState_Fight = 1;
inline constexpr int FightSubState_NextSection = 2;

// The side whose beaten wave is being replaced (ForceType); 0 before the first wave change.
extern int g_NextSectionForceType;

class kqCombatState {
public:
    virtual ~kqCombatState() = default;
    virtual void init(int id) { stateId = id; }
    virtual void free() {}
    virtual void enter() {}
    virtual void exit() {}
    virtual void update(double dt) { (void)dt; }
    // The finishing talk is over (the finish state's cue; nothing elsewhere).
    virtual void talkOver() {}
    int stateId = CombatState_Invalid;
};

class kqCombatState_Ready : public kqCombatState {
public:
    // Resets the rounds and sends every hero of the left, then the right side into its entrance.
    void enter() override;
    // On to the fight once every hero of both sides, dead or alive, stands ready.
    void update(double dt) override;
    static bool allHeroesReady();
};

// ---- The fight state's sub-machine ---------------------------------------------------------

class kqFightSubStateMachine;

class kqFightSubState {
public:
    virtual ~kqFightSubState() = default;
    virtual void enter() {}
    virtual void exit() {}
    virtual void update(double dt) { (void)dt; }
    kqFightSubStateMachine* fsm = nullptr;
    int stateId = 0;
};

// Advances the rounds.
class kqFightSubState_Fight : public kqFightSubState {
public:
    void update(double dt) override;
};

// Brings in the next wave of g_NextSectionForceType, then asks for that wave's talk.
class kqFightSubState_NextSection : public kqFightSubState {
public:
    void enter() override;
    void update(double dt) override;
    // Every living hero of both sides stands ready.
    static bool isReadyFight();
};

class kqFightSubStateMachine {
public:
    // Both sub-states, the fight one current.
    kqFightSubStateMachine();
    void update(double dt);
    void setCurrState(int id);
    kqFightSubState* getCurrState() const;
    std::optional<int> getCurrStateId() const { return m_currStateId; }

private:
    std::map<int, std::unique_ptr<kqFightSubState>> m_states;
    std::optional<int> m_currStateId;
};

class kqCombatState_Fight : public kqCombatState {
public:
    // Badges shown at the start of the fight hold it this long.
    static constexpr double kFormationEffectSeconds = 1.5;

    void enter() override;
    // The battle's script (if any) stops.
    void exit() override;
    void update(double dt) override;
    void updateSection(double dt) { fsm.update(dt); }
    void gotoNextSection(int side);
    // The rounds of the wave are used up, or a side is beaten on its last wave.
    bool isOver() const;
    int getSubStateId() const { return fsm.getCurrStateId().value_or(0); }

    bool hasFormationEffect = false;
    double formationEffectAccumTime = 0;
    bool checkCombatTalked = false;
    kqFightSubStateMachine fsm;
};

// ---- The machine ---------------------------------------------------------------------------

class kqCombatStateMachine {
public:
    // Makes the four states (the finish state registers its listeners); no current state.
    kqCombatStateMachine();
    virtual ~kqCombatStateMachine();
    kqCombatStateMachine(const kqCombatStateMachine&) = delete;
    kqCombatStateMachine& operator=(const kqCombatStateMachine&) = delete;

    void update(double dt);
    void setCurrState(int id);
    kqCombatState* getCurrState() const;
    // CombatState_Invalid while no state is current.
    virtual int getCurrStateId() const { return m_currStateId.value_or(CombatState_Invalid); }
    kqCombatState* getState(int id) const;
    // The fight state, made with the machine and kept for its whole life.
    const kqCombatState_Fight* getFightState() const { return m_fight; }
    // Frees every state: the finish state unregisters its listeners. Done once, by the
    // destructor at the latest.
    void free();

    // For a test of a state's readers: makes the id current without exit or enter.
    void setCurrStateId(int id) {
        m_currStateId = id;
        m_current = getState(id);
    }

private:
    std::map<int, std::unique_ptr<kqCombatState>> m_states;
    std::optional<int> m_currStateId;
    // The state of m_currStateId, asked for many times a frame; the states never change.
    kqCombatState* m_current = nullptr;
    kqCombatState_Fight* m_fight = nullptr;
    bool m_freed = false;
};

// Made by the battle system; nothing before.
extern kqCombatStateMachine* g_CombatStateMachine;
