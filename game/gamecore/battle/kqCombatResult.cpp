/*
 * Grades a finished battle, passes the grade to the sender registered for its record kind, and
 * keeps the JSON answer together with the outcome parsed from it. calcFightResult has to run
 * before sendServerResult, which sends whatever clientBattleResult holds. A sent result stays
 * pending until settle is called; a replay, a kind without a sender and a sender with answer id 0
 * are settled during the send itself. The static functions reach the running battle through
 * g_CombatSystem and fall back to an empty answer or a default outcome without one.
 */
#include "game/gamecore/battle/kqCombatResult.hpp"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatKinds.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"

namespace {

// A static object, so that answer and runningAnswer can return a reference even when nothing is
// kept.
const nlohmann::ordered_json& noAnswer() {
    static const nlohmann::ordered_json none = nlohmann::ordered_json::object();
    return none;
}

struct Registered {
    kqCombatResult::Sender sender;
    int answerId = 0;
};

// Built on first use, so senders may register during static initialisation, whatever order the
// files are initialised in.
std::map<int, Registered>& senders() {
    static std::map<int, Registered> table;
    return table;
}

// A number of the answer as a whole number, nothing beyond int's range (converting those is
// undefined).
std::optional<int> wholeNumber(const nlohmann::ordered_json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    // The range test is negated so that NaN, which fails both comparisons, is refused too.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return std::nullopt;
    // A fraction is cut toward zero: 2.9 becomes 2.
    return value.is_number_float() ? static_cast<int>(v) : static_cast<int>(value.get<long long>());
}

}  // namespace

// Bad input never throws away the whole answer: an unreadable Result counts as a failure, and a
// malformed reward is skipped while the others are kept.
kqBattleOutcome kqBattleOutcome::fromAnswer(const nlohmann::ordered_json& answer) {
    kqBattleOutcome outcome;
    if (!answer.is_object()) return outcome;
    if (const auto result = answer.find("Result"); result != answer.end())
        outcome.result = wholeNumber(*result).value_or(EBattleResult::EBattleResult_fail);
    // The rewards come as a list of [type, id, count], or (the arena's, the expedition's) of
    // award records {AwardType, AwardId, AwardCount}, bare or as the ItemList of a record.
    const auto found = answer.find("RewardData");
    const nlohmann::ordered_json* rewards = found != answer.end() ? &*found : nullptr;
    if (rewards && rewards->is_object()) {
        const auto list = rewards->find("ItemList");
        // A record without an ItemList becomes null here and ends below with the result but no
        // awards.
        rewards = list != rewards->end() ? &*list : nullptr;
    }
    if (!rewards || !rewards->is_array()) return outcome;
    for (const auto& reward : *rewards) {
        if (reward.is_object()) {
            const auto count = reward.find("AwardCount");
            if (count == reward.end() || !count->is_number()) continue;
            // A missing AwardType turns into a JSON null, which wholeNumber refuses, so the award
            // is dropped.
            const std::optional<int> type = wholeNumber(reward.value("AwardType", nlohmann::ordered_json()));
            // A missing AwardId is allowed and becomes -1, while one that is present but
            // unreadable drops the award. Type 2 with count 50 and no id gives {2, -1, 50}.
            const std::optional<int> id = reward.contains("AwardId") ? wholeNumber(reward["AwardId"]) : std::optional<int>(-1);
            if (type && id) outcome.awards.push_back({*type, *id, count->get<double>()});
            continue;
        }
        // Elements past the third are ignored. The count stays a double, so it is not held to
        // int's range as type and id are.
        if (!reward.is_array() || reward.size() < 3 || !reward[2].is_number()) continue;
        const std::optional<int> type = wholeNumber(reward[0]), id = wholeNumber(reward[1]);
        if (type && id) outcome.awards.push_back({*type, *id, reward[2].get<double>()});
    }
    return outcome;
}

// Copy and outcome are replaced together, so the two always describe the same answer. The pending
// state is untouched; that takes settle.
void kqCombatResult::keepAnswer(const nlohmann::ordered_json& answer) {
    m_answer = std::make_shared<const nlohmann::ordered_json>(answer);
    m_outcome = kqBattleOutcome::fromAnswer(answer);
}

// The reference points into the kept copy, so it must not be held across the next keepAnswer.
const nlohmann::ordered_json& kqCombatResult::answer() const { return m_answer ? *m_answer : noAnswer(); }

void kqCombatResult::answerArrived(const nlohmann::ordered_json& answer) {
    if (g_CombatSystem && g_CombatSystem->combatResult) g_CombatSystem->combatResult->keepAnswer(answer);
}

const nlohmann::ordered_json& kqCombatResult::runningAnswer() {
    return g_CombatSystem && g_CombatSystem->combatResult ? g_CombatSystem->combatResult->answer() : noAnswer();
}

kqBattleOutcome kqCombatResult::runningOutcome() {
    return g_CombatSystem && g_CombatSystem->combatResult ? g_CombatSystem->combatResult->outcome() : kqBattleOutcome{};
}

void kqCombatResult::clearData() {
    clientBattleResult = {};
    winForce = -1;
    settle();
}

// A second registration for the same kind replaces the first.
void kqCombatResult::registerSender(int recordKind, Sender sender, int answerId) {
    senders()[recordKind] = {std::move(sender), answerId};
}

void kqCombatResult::clearSenders() { senders().clear(); }

double kqCombatResult::legendEnergy() { return g_CombatLegend ? g_CombatLegend->energy : 0; }

std::pair<int, int> kqCombatResult::calcFightResult() {
    using namespace EBattleResult;
    // Without a battle system both sides stay null and count 0 living heroes, which grades as a
    // failure for the left side.
    const int viewer = g_CombatSystem ? g_CombatSystem->getMyForceType() : ForceType::Left;
    const int enemy = kqCombatDefine::getFlipForceType(viewer);
    kqCombatPlayer* own = g_CombatSystem ? g_CombatSystem->getCombatPlayer(viewer) : nullptr;
    kqCombatPlayer* other = g_CombatSystem ? g_CombatSystem->getCombatPlayer(enemy) : nullptr;
    const int ownLiving = own ? own->getLivedHeroCount() : 0;
    // The total is the size of the hero list, so only deaths in the wave on the field lower the
    // grade.
    const int ownDeaths = own ? own->getTotalHeroCount() - ownLiving : 0;
    const int enemyLiving = other ? other->getLivedHeroCount() : 0;
    const bool expedition = g_CombatSystem && g_CombatSystem->combatType == COMBAT_TYPE_YUANZHENG;
    // The last round itself still counts: with maxRound 10, round 10 is in time and round 11 is
    // over.
    const bool timeOver = g_CombatRound && g_CombatRound->getCurRound() > g_CombatRound->maxRound;

    int result = EBattleResult_fail;
    // Must come before the next test, which would grade an expedition where both sides fell as a
    // failure.
    if (ownLiving == 0 && enemyLiving == 0 && expedition) {
        result = EBattleResult_win1;
    } else if (ownLiving == 0 || enemyLiving > 0 || timeOver) {
        result = EBattleResult_fail;
    } else if (ownDeaths == 0) {
        // From here the enemy is down in time. Of five heroes, five living give win3, four give
        // win2 and one to three give win1.
        result = EBattleResult_win3;
    } else if (ownDeaths == 1) {
        result = EBattleResult_win2;
    } else {
        result = EBattleResult_win1;
    }
    clientBattleResult.Result = result;
    // Relies on the failure value lying below win1 and the other wins above it.
    winForce = result >= EBattleResult_win1 ? viewer : enemy;
    return {winForce, result};
}

void kqCombatResult::refuse() {
    // The made-up answer has no RewardData, so the outcome parsed from it carries no awards.
    keepAnswer(nlohmann::ordered_json{{"Result", EBattleResult::EBattleResult_fail}});
    settle();
    m_refused = true;
}

void kqCombatResult::sendServerResult() {
    breqCombatResult = true;
    m_refused = false;
    const kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr;
    // Stays unknown without battle data or a matching record, and is then looked up among the
    // senders like any other kind.
    int kind = COMBAT_TYPE_UNKNOWN;
    // The kept record of the battle data, in the kinds' order.
    for (const kqCombatKind& candidate : kqCombatKinds::all())
        if (data && data->getRecord(candidate.type)) {
            kind = candidate.type;
            break;
        }
    if (kind == COMBAT_TYPE_ARENARECORD) {
        // A replay is answered here: its result is the stored answer.
        keepAnswer(nlohmann::ordered_json{{"Result", clientBattleResult.Result}});
        // Settled before the event goes out, so its listeners find the answer kept and nothing
        // pending.
        settle();
        if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_ArenaFightRecordEnd_Ack);
        return;
    }
    auto it = senders().find(kind);
    // An empty sender is treated as none, since calling an empty std::function throws.
    if (it == senders().end() || !it->second.sender) {
        echo("kqCombatResult:sendServerResult: no result request for battle kind " + std::to_string(kind) +
             ", result " + std::to_string(clientBattleResult.Result));
        settle();
        return;
    }
    // The id is set before the sender runs, so an answer that arrives during the call already
    // finds it.
    awaitAnswer(it->second.answerId);
    // Called through a copy, so a sender that changes the table while it runs does not destroy
    // itself.
    const Sender sender = it->second.sender;
    // A local answer settles the result before it is handled, as nothing will answer it.
    if (m_pendingAnswerId == 0) settle();
    sender(clientBattleResult);
}
