#pragma once
// A battle's outcome as its result answer settled it: the grade and the awards. The result
// keeps it when the answer comes and the finish state hands it on, by value, to the result
// windows, so a window shows the battle it was opened for whatever answer comes after.
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace EBattleResult {
inline constexpr int EBattleResult_fail = 0;
inline constexpr int EBattleResult_win1 = 1;
inline constexpr int EBattleResult_win2 = 2;
inline constexpr int EBattleResult_win3 = 3;
}  // namespace EBattleResult

struct kqBattleAward {
    int type = 0;
    int id = 0;
    double count = 0;
    bool operator==(const kqBattleAward&) const = default;
};

struct kqBattleOutcome {
    kqBattleOutcome() = default;
    explicit kqBattleOutcome(int grade, std::vector<kqBattleAward> won = {}) : result(grade), awards(std::move(won)) {}

    // A failure, or a win of one to three stars.
    int result = EBattleResult::EBattleResult_fail;
    std::vector<kqBattleAward> awards;

    bool won() const { return result >= EBattleResult::EBattleResult_win1; }
    // From an answer's RetData: its Result (a failure without a number) and its RewardData,
    // [type, id, count] each; an award of another shape is no award.
    static kqBattleOutcome fromAnswer(const nlohmann::ordered_json& answer);
    bool operator==(const kqBattleOutcome&) const = default;
};
