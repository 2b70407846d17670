#pragma once
// The outcome of a battle (the battle system's combatResult): it grades the battle (a failure,
// or a win of one, two or three stars, from the viewer's side) and reports it with the result
// request of the battle's mode, signed with a battle ticket; the message core sends it again
// when that request failed or timed out (through the pending-result hooks the battle lends it).
//
// The requests live with the protocol of each mode, which registers its sender here by the
// kind of record it answers (COMBAT_TYPE_...); a mode without a sender logs its result and
// sends nothing. The two modes answered on the client (a replay and a local test battle) are
// settled at once: nothing stays pending after them.
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/battle/kqBattleOutcome.hpp"

class kqCombatResult {
public:
    struct ClientBattleResult {
        int Result = EBattleResult::EBattleResult_fail;
    };
    // Sends the request of one mode for the graded result (or answers it locally).
    using Sender = std::function<void(const ClientBattleResult&)>;

    kqCombatResult() { clearData(); }
    virtual ~kqCombatResult() = default;

    void clearData();
    void free() {}
    // (winning side, result); both kept.
    std::pair<int, int> calcFightResult();
    // Marks the result pending and sends the request of the first record the battle data
    // holds, in the order of the result table; the local modes settle at once.
    virtual void sendServerResult();
    // The message id of the answer that settles the pending result (0 when none is awaited).
    int pendingAnswerId() const { return m_pendingAnswerId; }
    // The pending result is settled: answered, or given up.
    void settle() {
        breqCombatResult = false;
        m_pendingAnswerId = 0;
    }
    // The server refused the pending result: it is settled as a failure with no awards, which
    // the battle's end shows in the lose window (the server recorded nothing, and nothing is
    // sent again). Cleared by the next send.
    void refuse();
    bool refused() const { return m_refused; }

    // The mode's request for a record kind, and the id of the answer that settles it (0 for a
    // mode answered on the client).
    static void registerSender(int recordKind, Sender sender, int answerId);
    static void clearSenders();

    ClientBattleResult clientBattleResult;
    int winForce = -1;
    // Set by every send; cleared only by settle.
    bool breqCombatResult = false;

    // The viewer's treasure energy for the request (0 without a treasure controller).
    static double legendEnergy();

    // --- the result answer ---------------------------------------------------------------------
    // The RetData of the battle's result answer (a replay's: its client result); an empty
    // object until one came. Keeping it settles the outcome the finish state hands on.
    void keepAnswer(const nlohmann::ordered_json& answer);
    const nlohmann::ordered_json& answer() const;
    // The outcome of the kept answer (a failure without awards until one came).
    const kqBattleOutcome& outcome() const { return m_outcome; }
    // A mode's result answer for the running battle: kept by its result (nothing without a
    // battle system, as there is no battle to answer).
    static void answerArrived(const nlohmann::ordered_json& answer);
    // The running battle's kept answer (an empty object without a battle system), and its
    // outcome.
    static const nlohmann::ordered_json& runningAnswer();
    static kqBattleOutcome runningOutcome();

protected:
    // The answer that will settle the result just sent.
    void awaitAnswer(int answerId) { m_pendingAnswerId = answerId; }

private:
    int m_pendingAnswerId = 0;
    bool m_refused = false;
    std::shared_ptr<const nlohmann::ordered_json> m_answer;
    kqBattleOutcome m_outcome;
};
