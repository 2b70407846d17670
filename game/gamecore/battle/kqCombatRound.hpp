#pragma once
// The rounds of the running wave and the battle's state, as the buffs and skills ask for them.
// The round order and the battle state machine fill them in as the battle runs; until then
// there is no round (0) and no state (CombatState_Invalid).
class kqCombatRound {
public:
    virtual ~kqCombatRound() = default;
    // 0 before the wave's first round, then 1, 2 and so on; each wave starts again from 1.
    virtual int getCurRound() const { return m_round; }
    void setCurRound(int round) { m_round = round; }

private:
    int m_round = 0;
};

// The battle states (kqCombatStateMachine::getCurrStateId).
inline constexpr int CombatState_Invalid = 0;
inline constexpr int CombatState_Fight = 2;
inline constexpr int CombatState_Finish = 3;  // the battle is decided: every buff ends
inline constexpr int CombatState_FirstCombatFinish = 4;

class kqCombatStateMachine {
public:
    virtual ~kqCombatStateMachine() = default;
    virtual int getCurrStateId() const { return m_state; }
    void setCurrStateId(int state) { m_state = state; }

private:
    int m_state = CombatState_Invalid;
};

// Made by the battle system; nothing before.
extern kqCombatRound* g_CombatRound;
extern kqCombatStateMachine* g_CombatStateMachine;
