#pragma once
// A battle's result answer that a window reads once the fight is over (the win and lose
// windows, the tower's result window): the grade it gives and the answer as it came, which
// those windows show.
#include <optional>

#include <nlohmann/json.hpp>

struct kqFightAnswer {
    // An EBattleResult grade; a fail when the answer gives none.
    int result = 0;
    nlohmann::ordered_json record;

    // None for an answer that is no record.
    static std::optional<kqFightAnswer> of(const nlohmann::ordered_json& answer);
};
