#pragma once
// The result sender of the battle system (g_CombatSystem->combatResult): when a battle ends
// it sends the result request of the battle's kind, and the message core sends it again
// when that request failed or timed out (through the pending-result hooks the battle lends it).
class kqCombatResult {
public:
    virtual ~kqCombatResult() = default;
    // Marks the result pending, then sends the result request of the running battle's kind
    // (the battle's modes fill in what each sends).
    virtual void sendServerResult() { breqCombatResult = true; }

    // Set by every sendServerResult; cleared only through the message core's pending-result
    // hooks, when an answer arrives or the result is given up.
    bool breqCombatResult = false;
};
