#pragma once
// The tower's score ranking (the main scene's wndPatajifenRank), opened by the ranking answer
// the tower window's rank button asks for: the player's own place and the ranked players with
// their heads, the rank number at half scale.
#include "game/gamelogic/widgets/rank/kqScoreRankWnd.hpp"

// A line of the tower's ranking.
using kqPatajifenrankCell = kqScoreRankCell;

class kqPatajifenRankWnd : public kqScoreRankWnd {
public:
    kqPatajifenRankWnd() : kqScoreRankWnd(0.5f, true) {}
    static engine::RefPtr<kqPatajifenRankWnd> create();
    const char* kindName() const override { return "kqPatajifenRankWnd"; }

    // The answer the tower handler holds; the opener passes the same record.
    void refresh(const nlohmann::ordered_json& data);
};
