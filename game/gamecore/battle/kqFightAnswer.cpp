/*
 * Pairs a copy of the whole answer with its grade, read as a whole number from the field Result.
 */
#include "game/gamecore/battle/kqFightAnswer.hpp"

#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/kqRecord.hpp"

std::optional<kqFightAnswer> kqFightAnswer::of(const nlohmann::ordered_json& answer) {
    if (!answer.is_object()) return std::nullopt;
    return kqFightAnswer{kqUtil::wholeNumber<int>(kqRecord::number(answer, "Result", EBattleResult::EBattleResult_fail)), answer};
}
