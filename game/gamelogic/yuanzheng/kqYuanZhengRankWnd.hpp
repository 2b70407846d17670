#pragma once
// The expedition's score ranking (the main scene's wndYuanZhengRank), opened by the ranking
// answer the expedition window's rank button asks for: the player's own place and the ranked
// players, the rank number at 0.7 and the head frame as the layout draws it.
#include "game/gamelogic/widgets/rank/kqScoreRankWnd.hpp"

// A line of the expedition's ranking.
using kqYuanZhengRankLine = kqScoreRankCell;

class kqYuanZhengRankWnd : public kqScoreRankWnd {
public:
    kqYuanZhengRankWnd() : kqScoreRankWnd(0.7f, false) {}
    static engine::RefPtr<kqYuanZhengRankWnd> create();
    const char* kindName() const override { return "kqYuanZhengRankWnd"; }

    // From the answer the expedition handler holds.
    void refresh();
};
