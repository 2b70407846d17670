#include "game/gamecore/battle/kqBattleOutcome.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// What a result answer's RetData gives the result windows; whatever the server sent, a
// number beyond range or an award of another shape never becomes a grade or an award.
TEST(BattleOutcomeTest, AnAnswerGivesItsGradeAndItsWellFormedAwards) {
    struct Case {
        const char* answer;
        kqBattleOutcome outcome;
    } cases[] = {
        {R"({"Result": 3, "RewardData": [[1, 0, 300], [5, 7, 2.5]]})", kqBattleOutcome(3, {{1, 0, 300}, {5, 7, 2.5}})},
        {R"({"Result": 2.0})", kqBattleOutcome(2)},
        {R"({"RewardData": [[1, 0, 300]]})", kqBattleOutcome(0, {{1, 0, 300}})},
        {R"({"Result": "3"})", kqBattleOutcome(0)},
        {R"({"Result": 1e300})", kqBattleOutcome(0)},
        {R"({"Result": 1, "RewardData": [[1, 0], "bad", [1, 1e300, 5], [1, 2, "x"], [2, 3, 4, 9]]})",
         kqBattleOutcome(1, {{2, 3, 4}})},
        {R"({"Result": 1, "RewardData": {"a": 1}})", kqBattleOutcome(1)},
        // The arena's and the expedition's awards: records, bare or as a record's ItemList; a
        // record without an id is a currency's (-1).
        {R"({"Result": 3, "RewardData": {"ItemList": [{"AwardType": 11, "AwardCount": 20},
                                                      {"AwardType": 1, "AwardId": -1, "AwardCount": 2000}]}})",
         kqBattleOutcome(3, {{11, -1, 20}, {1, -1, 2000}})},
        {R"({"Result": 2, "RewardData": [{"AwardType": 6, "AwardId": 1001001, "AwardCount": 1}, [1, -1, 50]]})",
         kqBattleOutcome(2, {{6, 1001001, 1}, {1, -1, 50}})},
        {R"({"Result": 1, "RewardData": {"ItemList": [{"AwardType": "1", "AwardCount": 5}, {"AwardType": 1},
                                                      {"AwardType": 1, "AwardId": 1e300, "AwardCount": 5}, 7]}})",
         kqBattleOutcome(1)},
        {R"({"Result": 1, "RewardData": {"ItemList": 5}})", kqBattleOutcome(1)},
        {R"([3])", kqBattleOutcome(0)},
        {R"(null)", kqBattleOutcome(0)},
    };
    for (const Case& c : cases) {
        const kqBattleOutcome got = kqBattleOutcome::fromAnswer(Json::parse(c.answer));
        EXPECT_EQ(got.result, c.outcome.result) << c.answer;
        EXPECT_EQ(got.awards, c.outcome.awards) << c.answer;
    }
}

}  // namespace
